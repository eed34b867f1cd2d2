/*
 * Checks how equipping and unequipping skills, masteries, items and talents turns into change
 * requests to the server. A test sets up the pieces of one monster, sends equip or unequip
 * messages and compares the slots found in the last request with the expected ones. Pieces can
 * hold their request back, and such changes go out later, on an explicit message or when the game
 * leaves the foreground. The same path also feeds the fight report and shortens the equipment
 * hint, which the last tests follow.
 */
#include "domain/proto/common.pb.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "net/controller/monsters/MonsterCommands.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "platform/runtime/EventLoop.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using testing::ElementsAre;
using K = KernelNotifications;
using Slots = std::map<int, std::string>;

constexpr auto CHANGE = "MonsterService/changeEquipment";

/// Five unlocked skills A to E of one monster, in their order.
class EquipmentCommandsTest : public support::NetStateFixture {
protected:
    // The monster is level 5 and the skills ask for level 1, so all five are unlocked until a test
    // raises a minimum level. The index gives their order, which decides the slots.
    EquipmentCommandsTest() {
        writeMonster("Cindercub");
        start();
        fakeServer();
        mapMonsterCommands(*net);
        get<InventoryProxy>().addMonster(dto("m_Cindercub", "Cindercub", 5), false);
        // The request and settle() come before the monster is fetched and given its skills, so the
        // tests work on the monster as the proxy holds it.
        get<MonsterProxy>().requestUserMonsters(ComplexityE::LOW);
        settle();
        monster = get<MonsterProxy>().getMonster("m_Cindercub");
        for (int i = 0; i < 5; ++i) addSkill(std::string(1, static_cast<char>('A' + i)), 1, i);
        messages->watch(K::UPDATE_ACTIVE_HINT, K::REMOVE_ACTIVE_HINT);
    }

    // The skill is stored under its sku and shared with the monster; a minimum level above 5 makes
    // it a locked one.
    MonsterSkillVO& addSkill(const std::string& sku, int minLevel, int index) {
        auto skill = make<MonsterSkillVO>(sku, monster.get());
        skill->setMinLevel(minLevel);
        skill->index = index;
        monster->skills().set(sku, skill);
        return *skill;
    }

    MonsterSkillVO& skill(const std::string& sku) const { return *monster->skills().get(sku); }

    /// Puts skills into slots, as the server had them.
    void carry(const Slots& slots) const {
        // The marks are set directly and no message is sent, so this state counts as already known
        // to the server and causes no request.
        for (const auto& [slot, sku] : slots) {
            skill(sku).setEquipped(true);
            skill(sku).setSortIndex(slot);
        }
    }

    void equip(MonsterEquipmentVO& equipment) const { messages->sendKernel(K::EQUIP_MONSTER_EQUIPMENT, &equipment); }
    void unequip(MonsterEquipmentVO& equipment) const {
        messages->sendKernel(K::UNEQUIP_MONSTER_EQUIPMENT, &equipment);
    }

    /// The slots of that type in the last request, with the empty text for an emptied slot.
    Slots sent(domain::EquipmentSlot::EquipmentSlotType type) const {
        const auto requests = requestsTo<domain::MonsterEquipmentChangeRequest>(CHANGE);
        // The impossible slot -1 separates "nothing was sent" from a request that has no slot of
        // this type, which gives an empty map.
        if (requests.empty()) return {{-1, "no request"}};
        Slots slots;
        for (const auto& slot : requests.back().slots()) {
            // One request can carry several types of slots with overlapping indices, so the others
            // are left out before the index is used as key.
            if (slot.type() == type) slots[static_cast<int>(slot.index())] = slot.value();
        }
        return slots;
    }

    Ref<MonsterVO> monster;
};

// There are four slots, 0 to 3, for five skills. The cases fit one rule: a skill takes the slot
// after the previous equipped one, but no lower than 3 minus the number of unlocked skills behind
// it. C has D and E behind it and so gets 3 - 2 = 1, even when it is alone; E has none behind it
// and gets 3.
TEST_F(EquipmentCommandsTest, SkillsFillTheSlotsInOrderAndOnlyChangedSlotsAreSent) {
    struct Case {
        const char* name;
        Slots before;
        std::string equipped;
        std::string unequipped;
        Slots expected;
    };
    // Each case changes a single skill. In the last one B, C and D all move down by one, so three
    // slots get a new skill and slot 3 is emptied; in the others the remaining skills stay put and
    // one slot is sent.
    const Case cases[] = {
        {"A and C: D and E keep the last slots free", {{0, "A"}}, "C", "", {{1, "C"}}},
        {"B and E: C and D keep theirs", {{0, "B"}}, "E", "", {{3, "E"}}},
        {"C alone keeps slot 0 free", {{0, "A"}, {1, "C"}}, "", "A", {{0, ""}}},
        {"A taken out of four",
         {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}},
         "",
         "A",
         {{0, "B"}, {1, "C"}, {2, "D"}, {3, ""}}},
    };
    for (const auto& [name, before, equipped, unequipped, expected] : cases) {
        // All cases share one monster, so both marks are cleared on every skill before the next
        // state is put in. Earlier requests do no harm, as only the last one is read.
        for (const auto& [sku, entry] : monster->skills()) {
            entry->setEquipped(false);
            entry->setSortIndex(MonsterSkillVO::NO_SLOT);
        }
        carry(before);
        if (!equipped.empty()) equip(skill(equipped));
        if (!unequipped.empty()) unequip(skill(unequipped));
        EXPECT_EQ(sent(domain::EquipmentSlot::SKILL), expected) << name;
    }
}

TEST_F(EquipmentCommandsTest, LockedSkillsTakeNoSlot) {
    // Level 9 is above the monster's 5. With E locked, B has only C and D behind it and keeps slot
    // 3 - 2 = 1, so taking out A empties slot 0 and moves nobody.
    skill("E").setMinLevel(9);
    carry({{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}});
    unequip(skill("A"));
    EXPECT_EQ(sent(domain::EquipmentSlot::SKILL), (Slots{{0, ""}}));
    EXPECT_EQ(skill("B").sortIndex(), 1);

    // D is locked and taken out by hand, which sends nothing. Equipping A then has all three
    // unlocked skills, A to C, equipped.
    skill("D").setMinLevel(9);
    skill("D").setEquipped(false);
    skill("D").setSortIndex(MonsterSkillVO::NO_SLOT);
    equip(skill("A"));
    EXPECT_EQ(get<MonsterProxy>().hasSkillManuallyEquipped("m_Cindercub"), true);
    EXPECT_FALSE(monster->equipInProgress()) << "the answer has come";
}

TEST_F(EquipmentCommandsTest, AMovedSkillTakesItsMasteryAlongAndAMasteryOfAnIdleSkillWaitsForIt) {
    carry({{0, "A"}});
    auto mastery = make<MonsterMasteryVO>("C_m", &skill("C"), monster.get());
    skill("C").masteries.set("C_m", mastery);
    // C is not equipped yet, so its mastery is remembered on the skill but has no slot to go to; a
    // request is still made, with no slots in it.
    equip(*mastery);
    EXPECT_EQ(skill("C").masterySku(), "C_m");
    EXPECT_EQ(sent(domain::EquipmentSlot::MASTERY), Slots{}) << "a request without slots";
    EXPECT_EQ(calls.size(), 1u);

    equip(skill("C"));
    EXPECT_EQ(sent(domain::EquipmentSlot::SKILL), (Slots{{1, "C"}}));
    // The mastery uses the slot number of its skill, here 1, and travels in the same request.
    EXPECT_EQ(sent(domain::EquipmentSlot::MASTERY), (Slots{{1, "C_m"}}));
}

TEST_F(EquipmentCommandsTest, ChangesThatHoldTheRequestBackWaitForTheNextOne) {
    auto armour = make<MonsterItemVO>("Plate", monster.get());
    // The two slot names differ only in their capital letter and still mean the same slot, so
    // equipping the one piece takes off the other.
    armour->slot = "Armor";
    armour->hinderEquipRequest = true;
    auto other = make<MonsterItemVO>("Mail", monster.get());
    other->slot = "armor";
    other->setEquipped(true);
    other->hinderEquipRequest = true;
    monster->items().set("Plate", armour);
    monster->items().set("Mail", other);

    // Both pieces hold their request back: the monster changes at once, but the server hears of it
    // only with the message below.
    equip(*armour);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(other->equipped());
    messages->sendKernel(K::CHANGE_MONSTER_EQUIPMENT);
    EXPECT_EQ(sent(domain::EquipmentSlot::ITEM), (Slots{{0, "Plate"}})) << "the replaced armour is not sent";

    // Back and forth leaves nothing to send.
    unequip(*armour);
    equip(*armour);
    messages->sendKernel(K::CHANGE_MONSTER_EQUIPMENT);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EquipmentCommandsTest, OnlyAnAcceptedChangeMarksWhatItPutIntoSlotsForTheFightReport) {
    auto item = make<MonsterItemVO>("Charm", monster.get());
    item->setEquipped(true);
    monster->items().set("Charm", item);
    auto talent = make<MonsterTalentVO>("Warmth", monster.get());
    monster->talents().set("Warmth", talent);
    // This is a reference to the monster's report, so the later checks see what the commands have
    // added in the meantime.
    const runtime::Json& report = Dudiz::params("Cindercub");

    unequip(*item);
    EXPECT_EQ(sent(domain::EquipmentSlot::ITEM), (Slots{{1, ""}}));
    EXPECT_FALSE(report.has("itemsChanged")) << "an emptied slot carries nothing into a fight";

    // From here on the server refuses, so the equipped talent must leave no mark in the report,
    // though the request still ends.
    answer = [](const std::string&) {
        domain::ResultResponse refused;
        refused.set_result(domain::ResultResponse::ERROR);
        return domain::Reply::of(refused);
    };
    equip(*talent);
    EXPECT_FALSE(report.has("talentsChanged"));
    EXPECT_FALSE(monster->equipInProgress()) << "a refusal is an answer too";

    answer = {};
    // Taking the talent off first makes the next equip a real change, whatever the refusal left
    // behind.
    unequip(*talent);
    equip(*talent);
    EXPECT_TRUE(report.has("talentsChanged"));
    EXPECT_FALSE(report.has("skillsChanged"));
}

TEST_F(EquipmentCommandsTest, HeldChangesGoOutWhenTheGameGoesToTheBackground) {
    auto talent = make<MonsterTalentVO>("Warmth", monster.get());
    talent->hinderEquipRequest = true;
    monster->talents().set("Warmth", talent);
    equip(*talent);
    ASSERT_TRUE(calls.empty());

    // The system may end a game in the background without a word, and the player has seen the talent equipped.
    runtime::setActive(false);
    runtime::setActive(true);
    EXPECT_EQ(sent(domain::EquipmentSlot::TALENT), (Slots{{0, "Warmth"}}));
    // The second trip shows that a sent change is no longer held, since it would otherwise go out
    // twice.
    runtime::setActive(false);
    runtime::setActive(true);
    EXPECT_EQ(calls.size(), 1u) << "nothing is held any more";
}

TEST_F(EquipmentCommandsTest, EquippingAHintedPieceTakesItOutOfTheHint) {
    auto talent = make<MonsterTalentVO>("Warmth", monster.get());
    monster->talents().set("Warmth", talent);
    monster->setEquipmentHint(true);
    // The hint lists its pieces by sku, divided by a bar. Equipping Warmth leaves "B", which is
    // sent as an update; equipping B leaves nothing, so the hint is removed and the monster's flag
    // falls.
    monster->equipmentHintData = "B|Warmth";
    equip(*talent);
    EXPECT_EQ(sent(domain::EquipmentSlot::TALENT), (Slots{{0, "Warmth"}}));
    EXPECT_EQ(messages->last(K::UPDATE_ACTIVE_HINT).data, "B");

    equip(skill("B"));
    EXPECT_THAT(messages->payloads(K::REMOVE_ACTIVE_HINT), ElementsAre("Cindercub"));
    EXPECT_FALSE(monster->equipmentHint());
}

}  // namespace
}  // namespace net

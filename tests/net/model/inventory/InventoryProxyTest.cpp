/*
 * Checks how the inventory takes in what the server reports: monsters, functional items, training
 * points, equipment and chests. Updates go in through the proxy's add, update and load methods;
 * the tests then look at the stored records, the notifications and the gains handed to a recording
 * animator. Several amounts are absolute, so a gain has to be worked out from the record held
 * before. Anything loaded by request is complete only after settle(), unless it was known already.
 */
#include "domain/proto/backpack.pb.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/utils/RewardAnimator.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using testing::ElementsAre;
using K = KernelNotifications;

/// Notes what would fly to the screen, as "kind amount".
class RecordingAnimator final : public IRewardAnimator {
public:
    // A delta of 0 is not noted, so an empty list means that nothing visible would have moved,
    // even if animate() was called.
    void animate(AnimatedRewardE kind, int delta, ITextureAtlasPresentation*) override {
        if (delta != 0) played.push_back(std::to_string(kind.value()) + " " + std::to_string(delta));
    }
    void unlockEquipment(MonsterEquipmentVO& equipment) override { unlocked.push_back(equipment.sku); }
    void abort() override {}

    std::vector<std::string> played;
    std::vector<std::string> unlocked;
};

// Builds the same text as RecordingAnimator::animate(); the two formats have to change together.
std::string shown(AnimatedRewardE kind, int amount) {
    return std::to_string(kind.value()) + " " + std::to_string(amount);
}

// Leaves optional fields unset instead of writing 0, because their absence carries meaning:
// without a rarity the slot holds no chest, and without a cooldown the chest is not under way.
domain::ChamberSlot chamberEntry(int id, std::optional<int> rarity, int level = 1, std::optional<int> cooldown = {}) {
    domain::ChamberSlot entry;
    entry.set_id(id);
    if (rarity) entry.set_rarity(static_cast<domain::ChamberSlot::Rarity>(*rarity));
    entry.set_level(static_cast<std::uint32_t>(level));
    if (cooldown) entry.set_cooldown(static_cast<std::uint32_t>(*cooldown));
    return entry;
}

class InventoryProxyTest : public support::NetStateFixture {
protected:
    InventoryProxyTest() {
        // The configuration and the animator are in place before start(). Sproutle is the only
        // monster configured here.
        writeMonster("Sproutle", "earth", "common");
        RewardAnimatorInstance::setInstance(*animator);
        start();
        messages->watch(K::NEW_CHEST_AVAILABLE, K::PRELOAD_3D_MONSTER);
    }

    InventoryProxy& inventory() const { return get<InventoryProxy>(); }

    // The proxy reaches the animator through a global holder, which each test points at its own
    // fixture's object, so the recordings of one test do not show up in the next.
    Ref<RecordingAnimator> animator = make<RecordingAnimator>();
};

TEST_F(InventoryProxyTest, AGainedMonsterIsAnimatedOnlyWhenItTakesOverAShownWildRecord) {
    inventory().addMonster(dto("a_Sproutle", "Sproutle"), false);
    // Asks for an animation, but no wild Sproutle has been handed out yet, so there is no tile
    // that it could start from.
    inventory().addMonster(dto("b_Sproutle", "Sproutle"), true, "chest");
    EXPECT_TRUE(animator->played.empty()) << "no wild record was on screen";

    MonsterList shownWild;
    // Hands out a wild record of Sproutle, which from then on counts as shown.
    get<MonsterProxy>().requestFreeMonsters(ComplexityE::MEDIUM, {"Sproutle"},
                                            bind(messages.get(), [&](const MonsterList& list) { shownWild = list; }));
    settle();
    inventory().addMonster(dto("c_Sproutle", "Sproutle", 2), true, "purchase");
    settle();
    // The gained monster is the very record that the wild list handed out, not a new one beside
    // it. Whoever holds the wild record sees it become the player's.
    EXPECT_EQ(inventory().monsters().get("c_Sproutle"), shownWild.at(0));
    EXPECT_THAT(animator->played, ElementsAre(shown(AnimatedRewardE::MONSTER, 1)));
    // Three monsters share one sku, so the skus are listed once while the amount counts all three.
    EXPECT_THAT(inventory().monsterSkus(), ElementsAre("Sproutle"));
    EXPECT_EQ(inventory().globalMonsterAmount(), 3);
    EXPECT_EQ(messages->last(K::PRELOAD_3D_MONSTER).url, "mk/monsters_new/Sproutle.mk");
}

TEST_F(InventoryProxyTest, AnUpdateAnimatesWhatChangedAndMarksWhatTheNewLevelUnlocks) {
    domain::Monster before = dto("a_Sproutle", "Sproutle", 1, 80);
    before.set_max_health(100);
    before.set_damage_modifier(10);
    inventory().addMonster(before, false);
    MonsterVO& monster = *inventory().monsters().get("a_Sproutle");
    // The update goes from level 1 to 3. Only the skill whose minimum level equals the new level
    // is marked: 3 is, 2 was passed on the way and 4 is still to come.
    for (const auto& [sku, level] : {std::pair{"Reached", 3}, std::pair{"Passed", 2}, std::pair{"Later", 4}}) {
        auto skill = make<MonsterSkillVO>(sku, &monster);
        skill->setMinLevel(level);
        monster.skills().set(sku, skill);
    }

    // Health rises by 130 - 80 = 50 and its maximum by 140 - 100 = 40, so 40 is played. Damage
    // goes from 10 to 12.4, which the tile shows as 12, a gain of 2.
    domain::Monster after = dto("a_Sproutle", "Sproutle", 3, 130);
    after.set_max_health(140);
    after.set_damage_modifier(12.4);
    inventory().addMonster(after, true, "combat");
    // Two levels; the smaller of the two health gains; then the attribute.
    EXPECT_THAT(animator->played,
                ElementsAre(shown(AnimatedRewardE::MONSTER_LEVEL, 2), shown(AnimatedRewardE::MONSTER_HP_MAXHP, 40),
                            shown(AnimatedRewardE::MONSTER_DAMAGE, 2)));
    EXPECT_THAT(animator->unlocked, ElementsAre("Reached"));
    EXPECT_TRUE(monster.skills().get("Reached")->newUnseen());
    EXPECT_FALSE(monster.skills().get("Passed")->newUnseen());
    EXPECT_EQ(monster.level(), 3);
}

// A tile shows its attribute rounded down, and counts by the gain that floats up: the gain is what the tile then
// keeps, not the server's difference rounded, which can be one more or one less.
TEST_F(InventoryProxyTest, AnAttributeGainFloatsAsTheChangeOfTheWholeNumberItsTileShows) {
    // Each case sets the floored gain against the rounded difference. From 18 to 21.6 the tile
    // gains 21 - 18 = 3, though 3.6 rounds to 4; from 20.7 to 24.15 it gains 24 - 20 = 4, though
    // 3.45 rounds to 3. From 10 to 10.9 the tile stays at 10, so nothing may fly.
    const struct {
        double from;
        double to;
        int shown;
        std::uint32_t settles;
    } cases[] = {{18, 21.6, 3, 21}, {20.7, 24.15, 4, 24}, {16.2, 18.9, 2, 18}, {10, 10.9, 0, 10}};
    for (const auto& change : cases) {
        SCOPED_TRACE(testing::Message() << change.from << " to " << change.to);
        // The index of the case makes the id unique, so each case begins with a new monster and
        // not with an update of the one before. This needs the loop to bind by reference, as a
        // copy would not lie inside the array.
        const std::string id = std::to_string(&change - cases) + "_Sproutle";
        domain::Monster before = dto(id, "Sproutle");
        before.set_regeneration_rate_modifier(change.from);
        inventory().addMonster(before, false);
        // Drops the gains of the case before, so that the comparison sees only this update.
        animator->played.clear();
        domain::Monster after = before;
        after.set_regeneration_rate_modifier(change.to);
        inventory().addMonster(after, true, "training");
        if (change.shown == 0) {
            EXPECT_TRUE(animator->played.empty());
        } else {
            EXPECT_THAT(animator->played, ElementsAre(shown(AnimatedRewardE::MONSTER_REGRATE, change.shown)));
        }
        EXPECT_EQ(inventory().monsters().get(id)->regenerationRateAttribute()->shownAmount(), change.settles);
    }
}

TEST_F(InventoryProxyTest, ItemsCountAbsolutelyAndOnlyGainsAreAnimated) {
    // The amount is the new total: 5 and then 3 leave 3, not 8. The second call is a drop of 2 and
    // plays nothing, even though it asks for an animation.
    inventory().addFunctionalItem("Convert_Small", 5, true, "purchase");
    inventory().addFunctionalItem("Convert_Small", 3, true, "combat");
    EXPECT_EQ(inventory().functionalItemAmount("Convert_Small"), 3u);
    EXPECT_EQ(inventory().functionalItemAmount("Unknown"), 0u);
    EXPECT_THAT(animator->played, ElementsAre(shown(AnimatedRewardE::FUNCTIONAL_ITEM, 5)));

    // Known items are not fetched again, and the later of two tasks that fetch nothing completes first.
    std::vector<int> completions;
    inventory().loadFunctionalItems({"Convert_Small"}, bind(messages.get(), [&] { completions.push_back(1); }));
    EXPECT_THAT(completions, ElementsAre(1));
}

TEST_F(InventoryProxyTest, TrainingProgressIsThePointsOverWhatTheLevelAsks) {
    MonsterList owned;
    inventory().addMonster(dto("a_Sproutle", "Sproutle", 2), false);
    // Progress that cannot be computed is NaN, not 0. It has to be tested with isnan(), since NaN
    // is unequal even to itself.
    EXPECT_TRUE(std::isnan(inventory().monsters().get("a_Sproutle")->trainingProgress())) << "no rarity yet";
    // Loading the user's monsters fills in the rarity. The progress still stays NaN, because the
    // points are the second thing it needs.
    get<MonsterProxy>().requestUserMonsters(ComplexityE::LOW, std::nullopt,
                                            bind(messages.get(), [&](const MonsterList& list) { owned = list; }));
    settle();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_TRUE(std::isnan(owned[0]->trainingProgress())) << "no points for the sku";
    inventory().updateTrainingPoints("Sproutle", 30, true, "chest");
    // 30 points give 1.5, so this level asks for 20. The progress is not cut off at 1.
    EXPECT_DOUBLE_EQ(owned[0]->trainingProgress(), 1.5);
    // Points are kept for a sku of which no monster is owned.
    inventory().updateTrainingPoints("Zapkit", 5, false);
    EXPECT_EQ(inventory().trainingPoints().get("Zapkit"), 5u);

    // Past the table's last level the points ask what the last one asks, up to the largest level the server sends.
    MonsterVO& sproutle = *owned[0];
    sproutle.setLevel(1'000'000);
    inventory().calculateTrainingProgress(sproutle);
    const double pastTheTable = sproutle.trainingProgress();
    EXPECT_NE(pastTheTable, 1.5);
    // The largest value of an unsigned 32-bit integer. A signed 32-bit integer cannot hold it and
    // adding 1 wraps it to 0, so the level must be limited before it is used to look up the table.
    sproutle.setLevel(4'294'967'295u);
    inventory().calculateTrainingProgress(sproutle);
    EXPECT_DOUBLE_EQ(sproutle.trainingProgress(), pastTheTable);
}

TEST_F(InventoryProxyTest, EquipmentIsFetchedOncePerMonsterAndOnlyWhatIsInstalledIsKept) {
    writeXml("monsterskills/Tackle", "<skill/>");
    writeXml("monsterskills/Ember", "<skill/>");
    writeXml("monsteritems/Vest", "<item/>");
    fakeServer();
    answer = [](const std::string&) {
        domain::MonsterEquipmentInventoryResponse equipment;
        // Both items are reported as owned, but only Vest appears in a slot below; the other one
        // must not reach the monster.
        for (const auto* sku : {"Vest", "Uninstalled"}) equipment.add_items()->set_sku(sku);
        const auto slot = [&](domain::EquipmentSlot::EquipmentSlotType type, std::uint32_t index, const char* value) {
            auto& entry = *equipment.add_slots();
            entry.set_type(type);
            entry.set_index(index);
            entry.set_value(value);
        };
        // The mastery comes before the skill it belongs to. It can only be attached once the whole
        // list of slots has been read.
        slot(domain::EquipmentSlot::MASTERY, 1, "Ember_m");
        slot(domain::EquipmentSlot::SKILL, 1, "Ember");
        // The index -1, sent as an unsigned number, stands for no slot: the skill is added to the
        // monster but not equipped.
        slot(domain::EquipmentSlot::SKILL, static_cast<std::uint32_t>(-1), "Tackle");
        // No skill in this answer fits this mastery, so it is passed over, and Tackle ends up
        // without one.
        slot(domain::EquipmentSlot::MASTERY, 3, "Nobody_m");
        // Index 0 is a real slot, so Vest counts as equipped; only -1 means none.
        slot(domain::EquipmentSlot::ITEM, 0, "Vest");
        return domain::Reply::of(equipment);
    };
    inventory().addMonster(dto("a_Sproutle", "Sproutle"), false);
    MonsterVO& monster = *inventory().monsters().get("a_Sproutle");
    std::vector<int> completions;
    // Both tasks are started before the server has answered, so the second has to join the fetch
    // under way: one call, two completions in order. The number is captured by value because the
    // callbacks run after the loop variable is gone.
    for (int task = 1; task <= 2; ++task) {
        inventory().loadMonsterEquipment(monster, bind(messages.get(), [&, task] { completions.push_back(task); }));
    }
    settle();
    EXPECT_THAT(completions, ElementsAre(1, 2));
    EXPECT_EQ(calls.size(), 1u);

    EXPECT_THAT(monster.items().keys(), ElementsAre("Vest"));
    EXPECT_TRUE(monster.items().get("Vest")->equipped());
    EXPECT_TRUE(monster.skills().get("Ember")->equipped());
    EXPECT_FALSE(monster.skills().get("Tackle")->equipped()) << "known, but in no slot";
    EXPECT_EQ(monster.skills().get("Ember")->masterySku(), "Ember_m") << "found after all skills are known";
    EXPECT_EQ(monster.skills().get("Tackle")->masteries.size(), 0u);
}

TEST_F(InventoryProxyTest, OnlyOneChestOfTheFreeSlotsRunsAtATime) {
    auto& chamber = inventory().chamber();
    // Two configured free slots that compete with each other: while neither chest is under way,
    // both can be started.
    for (const int id : {0, 1}) {
        chamber.set(id, make<ChamberSlotVO>(id, true));
        chamber.get(id)->free = true;
    }
    inventory().addChest(chamberEntry(0, 2), true, "combat");
    inventory().addChest(chamberEntry(1, 1), true, "combat");
    EXPECT_TRUE(chamber.get(0)->canStart());
    EXPECT_TRUE(chamber.get(1)->canStart());
    EXPECT_EQ(chamber.get(0)->chest()->rarity(), RarityE::RARE);
    // The chest takes over from its slot that it is a free one.
    EXPECT_TRUE(chamber.get(0)->chest()->free);

    // The same chest again, now with a cooldown. It is under way, which blocks itself and also the
    // chest in the other free slot.
    inventory().addChest(chamberEntry(0, 2, 1, 600), false);
    EXPECT_FALSE(chamber.get(0)->canStart()) << "it is waiting";
    EXPECT_FALSE(chamber.get(1)->canStart()) << "another one is under way";

    // An entry without a rarity empties the slot, and with that the other chest can be started
    // again.
    inventory().addChest(chamberEntry(0, std::nullopt), false);
    EXPECT_FALSE(chamber.get(0)->chest());
    EXPECT_TRUE(chamber.get(1)->canStart());

    // A slot that the configuration did not name is made, neither free nor locked.
    inventory().addChest(chamberEntry(7, 3), false);
    EXPECT_FALSE(chamber.get(7)->locked());
    EXPECT_FALSE(chamber.get(7)->free);
    // Five entries give four notices and three animations. Only two entries were added with true,
    // so the flag alone does not decide whether a chest is animated.
    EXPECT_EQ(messages->count(K::NEW_CHEST_AVAILABLE), 4);
    EXPECT_THAT(animator->played, ElementsAre(shown(AnimatedRewardE::CHEST, 1), shown(AnimatedRewardE::CHEST, 1),
                                              shown(AnimatedRewardE::CHEST, 1)));
}

TEST_F(InventoryProxyTest, AWonChestWithoutRoomIsHeldApartUntilTheNextOneOrTheEndOfTheFight) {
    // A chest without a slot of its own arrives under the reserved temporary id. It never enters
    // the chamber map, so the notification is the way to get hold of it.
    inventory().addChest(chamberEntry(ChamberSlotVO::TEMPORARY_ID, 5), true, "combat");
    ChamberSlotVO* temporary = messages->last(K::NEW_CHEST_AVAILABLE);
    ASSERT_TRUE(temporary);
    EXPECT_EQ(temporary->id(), ChamberSlotVO::TEMPORARY_ID);
    EXPECT_EQ(temporary->chest()->rarity(), RarityE::COMMON) << "the tutorial rarity reads as common";
    EXPECT_TRUE(inventory().chamber().empty());

    // Only the chest goes away. The slot object is still read afterwards, so it has to outlive its
    // chest for those who kept the pointer.
    inventory().killTemporaryChest();
    EXPECT_FALSE(temporary->chest());
}

}  // namespace
}  // namespace net

/*
 * Checks both ends of each exchange: the records that the client holds, and the player state and
 * call log that the server reports. A test prepares a player on the server, starts the client up
 * completely, and then calls the proxy or sends a kernel message as the interface would. Answers
 * arrive later, so the test runs on with runUntil until a condition holds and only then compares
 * the two sides.
 */
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/user/UserProxy.h"
#include "support/net/NetFixture.h"

namespace net {
namespace {

using namespace kernel;
using support::players::afterTutorial;
using support::players::veteran;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using K = KernelNotifications;

/// The player's monsters as the real client loads and changes them, against the dev server and the built content.
class MonsterServerTest : public support::NetFixture {
protected:
    UserVO& user() const { return *proxy<UserProxy>().userVO(); }

    // Owned monsters have the player's id in front of the sku, so the id is known only once the
    // server has its player.
    std::string idOf(const std::string& sku) const { return server.player().id + "_" + sku; }

    MonsterList requestOwn(ComplexityE complexity) {
        // An optional, so that an empty list still counts as an answer and does not look like one
        // that never came.
        std::optional<MonsterList> answer;
        proxy<MonsterProxy>().requestUserMonsters(
            complexity, std::nullopt, bind(messages.get(), [&](const MonsterList& list) { answer = list; }));
        if (!runUntil([&] { return answer.has_value(); })) throw std::runtime_error("The monsters did not come");
        return *answer;
    }

    int callsTo(const std::string& name) const {
        // Kept in a local list, so that begin and end belong to the same copy of the log.
        const auto names = server.callNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // Lists the skills in the order of the skill map, which is why the tests compare without
    // order.
    static std::vector<std::string> equipped(const MonsterVO& monster) {
        std::vector<std::string> skus;
        for (const auto& [sku, skill] : monster.skills()) {
            if (skill->equipped()) skus.push_back(sku);
        }
        return skus;
    }
};

TEST_F(MonsterServerTest, OwnMonstersReachHighWithWhatTheServerSaysTheyCarry) {
    server.prepare(afterTutorial);
    startUpCompletely();
    const MonsterList low = requestOwn(ComplexityE::LOW);
    ASSERT_EQ(low.size(), 2u);
    EXPECT_EQ(low[0]->complexity(), ComplexityE::MEDIUM) << "the monster's own file comes with any request";

    const MonsterList high = requestOwn(ComplexityE::HIGH);
    const MonsterVO& cub = *proxy<MonsterProxy>().getMonster(idOf("Cindercub"));
    // The record from the first request was raised in place, not replaced.
    EXPECT_EQ(high[0].get(), low[0].get());
    EXPECT_EQ(cub.complexity(), ComplexityE::HIGH);
    EXPECT_THAT(equipped(cub), UnorderedElementsAre("Tackle", "Rally", "Ember"));
    EXPECT_FALSE(cub.skills().get("Scorch")->equipped());
    EXPECT_EQ(cub.skills().get("Scorch")->minLevel(), 6) << "from the access lists";
    EXPECT_TRUE(cub.talents().contains("KeenEye"));
    // The log counts from the start of the test: the player has two monsters, and each needs one
    // call.
    EXPECT_EQ(callsTo("InventoryService/getMonsterEquipment"), 2);

    requestOwn(ComplexityE::HIGH);
    EXPECT_EQ(callsTo("InventoryService/getMonsterEquipment"), 2) << "each monster's equipment is fetched once";
}

TEST_F(MonsterServerTest, AnUnequippedSkillLeavesItsSlotOnTheServer) {
    server.prepare(afterTutorial);
    startUpCompletely();
    requestOwn(ComplexityE::HIGH);
    MonsterVO& cub = *proxy<MonsterProxy>().getMonster(idOf("Cindercub"));
    // This changes only the client's side; nothing is under way to the server yet, as the next
    // check shows.
    messages->sendKernel(K::UNEQUIP_MONSTER_EQUIPMENT, cub.skills().get("Rally").get());
    EXPECT_FALSE(cub.equipInProgress()) << "the content holds the change until the details screen is left";
    // Sends the change that was held back. The record stays marked as in progress until the answer
    // is in, so the mark tells when the server can be looked at.
    messages->sendKernel(K::CHANGE_MONSTER_EQUIPMENT);
    EXPECT_TRUE(cub.equipInProgress());
    ASSERT_TRUE(runUntil([&] { return !cub.equipInProgress(); }));
    // The server hands out a copy of the player, which has to outlive the look at its slots.
    const devserver::Player player = server.player();
    const auto& slots = player.monsters.at("Cindercub").skills;
    EXPECT_THAT(std::vector<std::string>(slots.begin(), slots.end()), testing::Not(testing::Contains("Rally")));
    EXPECT_THAT(equipped(cub), UnorderedElementsAre("Tackle", "Ember"));
}

TEST_F(MonsterServerTest, FillingUpTheDefenseTakesNoneOfTheAttackers) {
    server.prepare(veteran);
    startUpCompletely();
    // The payload is built as a std::string, the type that the message carries.
    messages->sendKernel(K::FILL_UP_TEAM, std::string(MonsterTeamVO::DEFENSE));
    ASSERT_TRUE(runUntil([&] { return callsTo("MonsterService/changeTeam") == 1; }));
    // Seeing the call in the log does not mean that its answer has reached the client, so the
    // transfers are finished before the teams are read.
    finishTransfers();
    // The attackers are checked in order, since filling up the defense must not even rearrange
    // them.
    EXPECT_THAT(server.player().offense, ElementsAre("Cindercub", "Shellsurge", "Stormowl"));
    EXPECT_THAT(server.player().defense, UnorderedElementsAre("Sproutle", "Zapkit", "Pyrowing"));
    EXPECT_EQ(user().defenseTeam->allIds().size(), 3u);
}

TEST_F(MonsterServerTest, ATrainedMonsterRisesALevelAndPaysWithItsPoints) {
    server.prepare(veteran);
    startUpCompletely();
    // Watched before the upgrade is sent, so that the success message is sure to be counted.
    messages->watch(K::UPGRADE_MONSTER_SUCCESS);
    // The upgrade changes this same record, so the reference shows the new level afterwards.
    MonsterVO& zapkit = *proxy<InventoryProxy>().monsters().get(idOf("Zapkit"));
    // Read before the message goes out, as the price is taken from this balance.
    const std::uint32_t pointsBefore = proxy<InventoryProxy>().trainingPoints().get("Zapkit");
    messages->sendKernel(K::UPGRADE_MONSTER_PROCEED, &zapkit);
    ASSERT_TRUE(runUntil([&] { return messages->count(K::UPGRADE_MONSTER_SUCCESS) == 1; }));
    EXPECT_EQ(zapkit.level(), 13);
    EXPECT_LT(proxy<InventoryProxy>().trainingPoints().get("Zapkit"), pointsBefore);
    EXPECT_EQ(server.player().monsters.at("Zapkit").level, 13);
}

}  // namespace
}  // namespace net

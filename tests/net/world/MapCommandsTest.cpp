// The requests of the world map and of the screens that lead into a fight.

#include "domain/proto/world.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/messages/worldMessages.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "net/controller/world/WorldCommands.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/StartCombatProxy.h"
#include "net/model/world/WorldProxy.h"
#include "support/net/StateFixture.h"

using kernel::KernelNotifications;
using testing::ElementsAre;

namespace {

// Drives the commands by notifications alone and reads their effect from the watched answers, the
// proxies and the server's call list. The map holds world "1" without continents, so a test either
// lets one load or builds its own.
class MapCommands : public support::StateFixture {
protected:
    MapCommands() {
        signIn(devserver::players::afterTutorial);
        net->mapProxy<net::SharedObjectProxy>();
        net->mapProxy<net::UserProxy>("quorbits", "android");
        net->mapProxy<net::AchievementsProxy>();
        world = &net->mapProxy<net::WorldProxy>();
        net->mapProxy<net::StartCombatProxy>();
        // Connects the notifications to their commands. Before this call a message sent by a test
        // would reach no command.
        net::mapWorldCommands(*net);
        auto person = make<kernel::PersonVO>("tester", "Tester", runtime::Xml(), true);
        // Level 2 is below the level 6 that the harvest test demands for its second spot.
        person->setLevel(2);
        user = make<kernel::UserVO>(*person);
        net->proxy<net::UserProxy>().initVo(*user);
        world->initVo(kernel::WorldMap{{"1", make<kernel::WorldVO>("1")}});
        // Watching starts after the set-up, so messages sent during it do not enter the counts.
        messages->watch(KernelNotifications::RESPONSE_CONTINENT, KernelNotifications::RESPONSE_STAGE,
                        KernelNotifications::RESPONSE_STAGE_CHANCES, KernelNotifications::RELEASE_LOADER,
                        KernelNotifications::SHOW_NEED_MORE_CASH,
                        KernelNotifications::PAY_TO_SKIP_COMBAT_LOCATION_PROCEED);
    }

    // A chance of 0 means that the team has no share of its own and takes part in what the others
    // leave.
    Ref<kernel::MonsterTeamVO> team(int chance) {
        auto made = make<kernel::MonsterTeamVO>("stage");
        made->chance = chance;
        return made;
    }

    net::WorldProxy* world = nullptr;
    Ref<kernel::UserVO> user;
};

TEST_F(MapCommands, TheCurrentContinentAndStagesAreDeliveredOnRequest) {
    messages->sendKernel(KernelNotifications::SET_CURRENT_CONTINENT, "1_1");
    messages->sendKernel(KernelNotifications::REQUEST_CURRENT_CONTINENT);
    // The continent has not been loaded yet, so the answer with the stage has to wait for it. The
    // action "focus" is handed through unchanged for the receiver.
    messages->sendKernel(KernelNotifications::REQUEST_STAGE, {"1_1_3", "focus"});
    await([&] { return messages->count(KernelNotifications::RESPONSE_STAGE) == 1; });
    ASSERT_EQ(messages->count(KernelNotifications::RESPONSE_CONTINENT), 1);
    EXPECT_EQ(messages->last(KernelNotifications::RESPONSE_CONTINENT)->id(), "1_1");
    const auto stage = messages->last(KernelNotifications::RESPONSE_STAGE);
    EXPECT_EQ(stage.location->id(), "1_1_3");
    EXPECT_EQ(stage.action, "focus");
}

TEST_F(MapCommands, TheNextFightsLocationKeepsTheTutorialFlagUnlessGiven) {
    auto& target = net->proxy<net::StartCombatProxy>();
    auto* continent = make<kernel::ContinentVO>(world->worlds().get("1").get(), "1_1").get();
    auto stage = make<kernel::StageVO>(*continent, "1_1_1");
    messages->sendKernel(KernelNotifications::STORE_COMBAT_LOCATION, {stage, true});
    EXPECT_TRUE(target.tutorialFight);
    // Without a flag the location is stored again, but the flag keeps the true from the first
    // message.
    messages->sendKernel(KernelNotifications::STORE_COMBAT_LOCATION, {stage});
    EXPECT_EQ(target.location, stage);
    EXPECT_TRUE(target.tutorialFight);
}

TEST_F(MapCommands, ShownChancesLeaveTheRestToTheLastTeam) {
    auto continent = make<kernel::ContinentVO>(world->worlds().get("1").get(), "1_1");
    const auto fixed = make<kernel::StageVO>(*continent, "1_1_1");
    fixed->teams[0] = {team(30), team(0), team(0), team(0)};
    messages->sendKernel(KernelNotifications::REQUEST_STAGE_CHANCES, fixed.get());
    auto chances = messages->last(KernelNotifications::RESPONSE_STAGE_CHANCES);
    // Each entry is where a team's range begins on a scale of 100. The fixed 30 leaves 70 for
    // three teams, 23 each in whole numbers, and the last takes the remaining 24. The ranges so
    // begin at 0, 30, 53 and 76, and the last ends at 76 + 24 = 100.
    EXPECT_THAT(chances.chances, ElementsAre(0, 30, 53, 76));
    std::vector<int> shown;
    for (const auto& one : chances.teams) shown.push_back(one->lastCalculatedChance);
    EXPECT_THAT(shown, ElementsAre(30, 23, 23, 24));

    const auto onlyFixed = make<kernel::StageVO>(*continent, "1_1_2");
    // Here both chances are fixed and add up to 80. The last team still takes the rest, 100 - 50 =
    // 50, in place of its own 30, so the shown chances add up to 100.
    onlyFixed->teams[0] = {team(50), team(30)};
    messages->sendKernel(KernelNotifications::REQUEST_STAGE_CHANCES, onlyFixed.get());
    chances = messages->last(KernelNotifications::RESPONSE_STAGE_CHANCES);
    EXPECT_EQ(chances.teams[0]->lastCalculatedChance, 50);
    EXPECT_EQ(chances.teams[1]->lastCalculatedChance, 50);
}

TEST_F(MapCommands, AHarvestOrASkipThatIsNotDueOnlyReleasesOrDoesNothing) {
    auto continent = make<kernel::ContinentVO>(world->worlds().get("1").get(), "1_1");
    auto spot = make<kernel::SpotVO>(*continent, "1_1_9");
    // This spot has no resource and no amount, so there is nothing to harvest. The loader must be
    // released even so, or the screen that waits for it would stay blocked.
    messages->sendKernel(KernelNotifications::HARVEST_SPOT, spot.get());
    EXPECT_THAT(messages->payloads(KernelNotifications::RELEASE_LOADER), ElementsAre("continent-harvest-spot"));
    // Full, but above the player's level: the server would refuse it and so end the session.
    auto high = make<kernel::SpotVO>(*continent, "1_1_2", make<kernel::RestrictionByLevel>(user.get(), 6));
    // Resource and amount make the spot ready for harvest, which leaves the level as the one
    // reason to hold the request back.
    high->setResource("premium");
    high->setAmount(3);
    messages->sendKernel(KernelNotifications::HARVEST_SPOT, high.get());
    // The call list is read after the second release, once the command is through with this spot.
    // Read earlier, it could lack a call that was still to come.
    EXPECT_TRUE(runUntil([this] { return messages->count(KernelNotifications::RELEASE_LOADER) == 2; }));
    EXPECT_FALSE(lists::contains(server.callNames(), "UniverseService/harvestSpot"));

    auto stage = make<kernel::StageVO>(*continent, "1_1_1");
    // The stage has no wait yet, so there is nothing to pay for: neither the offer to buy more nor
    // the go-ahead may appear.
    messages->sendKernel(KernelNotifications::PAY_TO_SKIP_COMBAT_LOCATION_CHECK, stage.get());
    EXPECT_EQ(messages->count(KernelNotifications::SHOW_NEED_MORE_CASH), 0);
    EXPECT_EQ(messages->count(KernelNotifications::PAY_TO_SKIP_COMBAT_LOCATION_PROCEED), 0);

    // A running wait costs free currency, which this player lacks.
    stage->setWait(45);
    messages->sendKernel(KernelNotifications::PAY_TO_SKIP_COMBAT_LOCATION_CHECK, stage.get());
    ASSERT_EQ(messages->count(KernelNotifications::SHOW_NEED_MORE_CASH), 1);
}

}  // namespace

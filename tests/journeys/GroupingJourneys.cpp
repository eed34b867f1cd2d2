#include "gui/components/grouping/GroupingCollectionComponent.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

TEST_F(Journey, GroupingFromAStageToTheFight) {
    game.startAs(afterTutorial);
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.tap("MAP_STAGE_PROVIDER_1_1_1");

    auto* screen = game.waitFor<gui::GroupingScreen>();
    ASSERT_TRUE(screen);
    game.waitUntil([screen] { return screen->checkedIn(); }, "the grouping screen to check in");
    game.screenshot("grouping");
    game.tap("GROUPING_FIGHT_BUTTON");
    game.waitUntil([&] { return game.find<gui::GroupingScreen>() == nullptr; }, "the grouping screen to go");
}

}  // namespace

#include "devserver/rules/Call.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/leaderboard/LeaderboardPopup.h"
#include "gui/components/map/MapScreen.h"
#include "kernel/vo/world/ContinentVO.h"
#include "support/display.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

/// Long enough for a new map to scroll to the marker and switch its taps on.
struct MapScreenDelays {
    static constexpr double SETTLE_MS = 2500;
};

TEST_F(Journey, MapFromHomeToAStage) {
    game.startAs(afterTutorial);
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.screenshot("map-home");

    game.tap("home-leaderboard");
    game.waitFor<gui::LeaderboardPopup>();
    game.waitUntil([this] { return !game.loaderShown(); }, "the leaderboard to arrive");
    advance(MapScreenDelays::SETTLE_MS);
    game.screenshot("map-leaderboard");
    game.pressBack();
    game.waitUntil([this] { return !game.find<gui::LeaderboardPopup>(); }, "the leaderboard to close");

    game.tap("MAP_STAGE_PROVIDER_1_1_1");
    // The stage opens its grouping screen, which holds the loading screen until its data are there.
    game.waitUntil([this] { return game.find<gui::GroupingScreen>() && !game.loaderShown(); }, "the grouping screen");
}

TEST_F(Journey, MapHarvestsASpotAndSwitchesToTheNextContinent) {
    game.startAs([](devserver::Call& call) {
        support::players::veteran(call);
        call.player.locations["b1_1_1"].defeated = true;  // The boss opens the way to the next continent.
    });
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.screenshot("map-veteran");

    // The premium spot lies below the view: the player drags the map up to it.
    const display::Point start{330, 150};
    support::press(start);
    for (int step = 1; step <= 10; ++step) {
        advance(16);
        support::moveFinger({start.x, start.y - step * 13.0});
    }
    support::lift({start.x, start.y - 130});
    game.waitUntil([home] { return !home->map().isScrolling(); }, "the map to stop");
    game.screenshot("map-dragged");
    game.tap("MAP_SPOT_PROVIDER_1_1_2");
    game.waitUntil([this] { return lists::contains(server.callNames(), "UniverseService/harvestSpot"); },
                   "the harvest to reach the server");
    game.waitUntil([this] { return !game.loaderShown(); }, "the harvest to come back");

    game.tap("home-continent");
    game.waitUntil([home] { return home->map().continent() && home->map().continent()->id() == "1_2"; },
                   "the next continent");
    // The marker moves to the best stage that the new map offers, and the map scrolls to it.
    game.waitUntil([home] { return home->map().lastLocation == "s_1_2_1"; }, "the marker on the new map");
    advance(MapScreenDelays::SETTLE_MS);
    game.screenshot("map-next-continent");
}

}  // namespace

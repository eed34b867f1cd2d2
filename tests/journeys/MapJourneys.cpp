#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

TEST_F(Journey, MapFromHomeToAStage) {
    game.startAs(afterTutorial);
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.screenshot("map-home");

    game.tap("MAP_STAGE_PROVIDER_1_1_1");
}

}  // namespace

#include "support/journey/fights.h"

#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "support/journey/Game.h"

namespace support {

gui::CombatScreen* enterFirstStageFight(Game& game) {
    auto* home = game.waitFor<gui::HomeScreen>();
    if (!home) return nullptr;
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.tap("MAP_STAGE_PROVIDER_1_1_1");
    auto* grouping = game.waitFor<gui::GroupingScreen>();
    if (!grouping) return nullptr;
    game.waitUntil([grouping] { return grouping->checkedIn(); }, "the grouping screen to check in");
    game.tap("GROUPING_FIGHT_BUTTON");
    if (!game.waitForScreen("combat")) return nullptr;
    auto* screen = game.findAnywhere<gui::CombatScreen>();
    if (screen) game.waitUntil([screen] { return screen->enabled(); }, "the first turn");
    return screen;
}

}  // namespace support

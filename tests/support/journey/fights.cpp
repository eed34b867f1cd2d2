/*
 * These helpers lead a journey through a fight by touches. enterFightAt goes from the home screen
 * through the grouping to the fight, fightByTouches plays turn after turn with chooseOnce until
 * the result screen exists, and winFightAt joins the two and checks for a win. A screen that
 * doesn't come gives a null pointer, which callers must test for.
 */
#include "support/journey/fights.h"

#include <gtest/gtest.h>

#include "gui/components/core/LayerList.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "support/journey/Game.h"

namespace support {

namespace {

// A negative count passes as well, since only zero is refused, while -1 is the one cooldown that
// passes.
bool usable(const kernel::ActionVO& action) {
    return action.logType != kernel::CombatActionTypeE::SKIP && action.availableCount() != 0 &&
           action.activityCooldown() == -1 && action.allowedByPreconditions() && action.miniGame().empty();
}

/// Whether the action bar stands whole, its buttons landed.
bool barShown(const gui::CombatScreen& screen) {
    return screen.actionBar() && screen.actionBar()->alpha() >= 1;
}

}  // namespace

// The first pass takes a usable action that prefer accepts, the second any usable one, and the
// skip button is left when both find none. If slots 2 and 3 are usable and prefer accepts only 3,
// slot 3 is tapped; without a prefer the first pass is dropped and slot 2 is tapped.
void chooseOnce(Game& game, gui::CombatScreen& screen, const std::function<bool(const kernel::ActionVO&)>& prefer) {
    game.waitUntil([&screen] { return barShown(screen); }, "the action buttons to land");
    const int slots = std::min(4, static_cast<int>(screen.actions().size()));
    for (const bool preferredOnly : {true, false}) {
        if (preferredOnly && !prefer) continue;
        for (int slot = 1; slot <= slots; ++slot) {
            // Slots count from 1, as in the controls' names, but the actions from 0.
            const kernel::ActionVO& action = *screen.actions().at(slot - 1);
            if (usable(action) && (!preferredOnly || prefer(action)))
                return game.tap("COMBAT_ACTION_PROVIDER_" + std::to_string(slot));
        }
    }
    game.tap("COMBAT_SKIP_BUTTON");
}

gui::CombatScreen* enterFirstStageFight(Game& game) {
    return enterFightAt(game, "MAP_STAGE_PROVIDER_1_1_1");
}

gui::CombatScreen* enterFightAt(Game& game, const std::string& location) {
    auto* home = game.waitFor<gui::HomeScreen>();
    if (!home) return nullptr;
    // The map may settle its view a few points more once it takes taps; a drag begun meanwhile would be undone.
    game.waitUntil([home] { return home->map().tapsEnabled() && !home->map().isScrolling(); },
                   "the map to take taps and rest");
    game.dragIntoReach(location);
    game.tap(location);
    auto* grouping = game.waitFor<gui::GroupingScreen>();
    if (!grouping) return nullptr;
    game.waitUntil([grouping] { return grouping->checkedIn(); }, "the grouping screen to check in");
    game.tap("GROUPING_FIGHT_BUTTON");
    if (!game.waitForScreen("combat")) return nullptr;
    auto* screen = game.findAnywhere<gui::CombatScreen>();
    if (screen) game.waitUntil([screen] { return screen->enabled() && barShown(*screen); }, "the first turn");
    return screen;
}

void fightByTouches(Game& game, gui::CombatScreen& screen, const std::function<bool(const kernel::ActionVO&)>& prefer) {
    const auto over = [&game] { return game.findAnywhere<gui::CombatOverScreen>() != nullptr; };
    while (!over()) {
        // The result screen ends the wait too, since a fight can finish without another turn for
        // the player. A failed wait leaves the loop, which would otherwise go on waiting for a
        // fight that stands still.
        if (!game.waitUntil([&] { return screen.enabled() || over(); }, "the player's turn")) return;
        // Asked again, because the wait may have ended on the result screen, where there is no
        // action to choose.
        if (!over()) chooseOnce(game, screen, prefer);
    }
}

gui::CombatOverScreen* winFightAt(Game& game, const std::string& location) {
    auto* fight = enterFightAt(game, location);
    if (!fight) return nullptr;
    fightByTouches(game, *fight);
    auto* over = game.waitFor<gui::CombatOverScreen>();
    if (!over) return nullptr;
    game.waitUntil([over] { return over->done(); }, "the rewards to be shown");
    // A missing result counts as a loss.
    if (over->result() && over->result()->won) return over;
    ADD_FAILURE() << "The fight at " << location << " was lost.";
    return nullptr;
}

}  // namespace support

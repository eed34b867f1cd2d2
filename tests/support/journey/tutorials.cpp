/*
 * Waits for a tutorial slide, photographs it and taps it, advancing the simulated clock around the
 * tap so that animations and the touch's effects can run.
 */
#include "support/journey/tutorials.h"

#include "gui/components/tutorial/TellBubbleComponent.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "support/Simulation.h"
#include "support/display.h"
#include "support/journey/Game.h"

namespace support {

bool tapWhatTheTutorialShows(Game& game, Simulation& simulation, const std::string& what, const std::string& screenshot,
                             bool highlighted) {
    const auto ready = [&game, highlighted] {
        auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
        // The screen is looked up afresh at each check, since it may not exist yet when the
        // waiting starts.
        return tutorial && tutorial->touchArea() && tutorial->bubble().visible() && (tutorial->clone() || !highlighted);
    };
    if (!game.waitUntil(ready, what)) return false;
    simulation.advance(500);  // The clone's pulse and the hand get going.
    game.screenshot(screenshot);
    // Read only after the clock has moved on. An area at x 100 with width 40 is tapped at x 120.
    const display::Rect area = *game.findAnywhere<gui::TutorialScreen>()->touchArea();
    tap({area.x + area.width / 2, area.y + area.height / 2});
    simulation.advance(20);
    return true;
}

}  // namespace support

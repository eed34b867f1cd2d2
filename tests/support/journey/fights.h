#pragma once

#include <functional>
#include <string>

namespace kernel {
class ActionVO;
}

namespace gui {
class CombatOverScreen;
class CombatScreen;
}  // namespace gui

namespace support {

class Game;

/// From the home screen's map into the fight at the first stage, until the player may choose. Null, with the test
/// failed, when a step does not come.
gui::CombatScreen* enterFirstStageFight(Game& game);
/// The same for the map location that carries that highlight id.
gui::CombatScreen* enterFightAt(Game& game, const std::string& location);
/// Once the action buttons have landed, taps the first action that may be used, one that `prefer` accepts first, else
/// the skip button.
void chooseOnce(Game& game, gui::CombatScreen& screen, const std::function<bool(const kernel::ActionVO&)>& prefer = {});
/// Chooses each time the screen lets the player: the first action that may be used, else the skip button, until the
/// fight is over. Where `prefer` is given, the first usable action that it accepts comes before the others.
void fightByTouches(Game& game, gui::CombatScreen& screen,
                    const std::function<bool(const kernel::ActionVO&)>& prefer = {});
/// Enters the fight at that map location, fights it by touches and waits until its result has shown its rewards.
/// Null, with the test failed, when the fight is not won.
gui::CombatOverScreen* winFightAt(Game& game, const std::string& location);

}  // namespace support

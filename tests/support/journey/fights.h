#pragma once

#include <string>

namespace gui {
class CombatScreen;
}

namespace support {

class Game;

/// From the home screen's map into the fight at the first stage, until the player may choose. Null, with the test
/// failed, when a step does not come.
gui::CombatScreen* enterFirstStageFight(Game& game);
/// The same for the map location that carries that highlight id.
gui::CombatScreen* enterFightAt(Game& game, const std::string& location);
/// Chooses each time the screen lets the player: the first action that may be used, else the skip button, until the
/// fight is over.
void fightByTouches(Game& game, gui::CombatScreen& screen);

}  // namespace support

#pragma once

namespace gui {
class CombatScreen;
}

namespace support {

class Game;

/// From the home screen's map into the fight at the first stage, until the player may choose. Null, with the test
/// failed, when a step does not come.
gui::CombatScreen* enterFirstStageFight(Game& game);

}  // namespace support

#pragma once

#include <string>

namespace support {

class Game;
class Simulation;

/// Waits until the tutorial shows a slide that can be touched, and touches the middle of where it may be touched. A
/// highlighted slide waits for the copy of its control as well. False, with the test failed, when none comes.
bool tapWhatTheTutorialShows(Game& game, Simulation& simulation, const std::string& what, const std::string& screenshot,
                             bool highlighted = true);

}  // namespace support

#pragma once

#include <string>
#include <vector>

namespace gui {
class HomeScreen;
}

namespace support {

class Game;
class Simulation;
class TestServer;

/// The main road of the game, taken by touches alone: from the start to the map, into the first stage's grouping, a
/// fight that the player gives up at once, and back to the map. The player taps whatever the screen asks for on the
/// way, Retry and OK included.
class Road {
public:
    /// A damaged version file reads as a demand to update, which ends the start as an outdated version's does.
    enum class Outcome { Played, LoggedOut, UpdateOffered, Hung };

    /// Simulated time, waits for the client's own time-outs included.
    static constexpr double DEFAULT_LIMIT_MS = 3 * 60'000;

    Road(Game& game, Simulation& simulation) : game_(game), simulation_(simulation) {}

    /// Until the map takes taps (after a fight, if asked for one), the logout notice or the update offer is up, or the
    /// time is over.
    Outcome play(bool withFight, double limitMs = DEFAULT_LIMIT_MS);
    /// The home screen, when it is up with a map that takes taps and nobody holds the loader.
    gui::HomeScreen* map() const;
    /// Fails the test unless the map's player has the server's level, experience and balances.
    void expectToAgreeWith(const TestServer& server) const;

    /// What was tapped, in order.
    const std::vector<std::string>& taps() const { return taps_; }

private:
    bool step(bool& fought);
    bool tapIfThere(const std::string& control);

    Game& game_;
    Simulation& simulation_;
    std::vector<std::string> taps_;
};

std::string toString(Road::Outcome outcome);

}  // namespace support

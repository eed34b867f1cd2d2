#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace support {

class Game;
class Simulation;

/// Plays the client as a careless player would: seeded random taps on controls and anywhere, drags, back keys, window
/// sizes, trips to the background and losses of the GPU context, on whatever screen is up. The same seed plays the
/// same events.
class Monkey {
public:
    /// How often, in events, the monkey goes back to the map to show that it still can.
    static constexpr int MAP_CHECK_EVERY = 400;
    /// Landscape windows in the shapes of common phones and tablets. They are small, since the software renderer's
    /// time goes with the pixels drawn, and the monkey is there for the logic.
    static constexpr std::pair<int, int> WINDOW_SIZES[] = {{320, 180}, {256, 192}, {390, 180},
                                                           {400, 240}, {480, 270}, {360, 216}};

    Monkey(Game& game, Simulation& simulation, std::uint64_t seed);

    /// Plays that many events, and goes back to the map every `MAP_CHECK_EVERY` of them and at the end. Stops early,
    /// with a failure of the test, when the map cannot be reached.
    void play(int events);
    /// Presses back, gives up fights, dismisses results and taps through what takes no back key, until the home
    /// screen's map takes taps again.
    bool reachMap();
    /// The home screen is up, its map takes taps and nobody holds the loader.
    bool onMap() const;

    /// The resident memory of the process, read at a visit of the map once the heap has given back what it does not
    /// use, with the events played by then.
    struct MemoryReading {
        int events;
        double residentMb;
    };
    const std::vector<MemoryReading>& memory() const { return memory_; }

    int played() const { return played_; }
    int mapVisits() const { return mapVisits_; }
    /// The latest events, oldest first, to say what led to a failure.
    std::string recent() const;
    /// The screen and the controls that take taps, a line each.
    std::string whatIsShown() const;
    /// The latest lines of the game's debug output.
    std::string lastTraces() const;
    /// The classes of the screens and pop-ups that are visible.
    std::string popupsShown() const;

    /// When set, receives every event with the moment that it was played at, to compare one run with another.
    std::vector<std::string>* trace = nullptr;

private:
    void playOne();
    void tapControl();
    void tapAnywhere();
    void drag();
    void resize();
    void goToBackground();
    void loseContext();
    void wait();
    void note(std::string event);
    void readMemory();

    double uniform(double from, double to);
    int below(int count);

    Game& game_;
    Simulation& simulation_;
    std::mt19937_64 chance_;
    std::deque<std::string> recent_;
    std::vector<MemoryReading> memory_;
    int played_ = 0;
    int mapVisits_ = 0;
};

}  // namespace support

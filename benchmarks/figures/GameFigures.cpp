// The client's own figures, taken on the real screens through the journey harness: the scrolling map, a fight, a
// returning player's start, memory, and memory over many fights.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/core/DisplayLayers.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "measures.h"
#include "platform/display/Stage.h"
#include "platform/gpu/Bitmap.h"
#include "platform/gpu/Context.h"
#include "platform/gpu/PageBudget.h"
#include "platform/gpu/Surface.h"
#include "platform/runtime/loop.h"
#include "platform/tween/Tween.h"
#include "support/display.h"
#include "support/journey/Journey.h"
#include "support/journey/Road.h"
#include "support/journey/fights.h"
#include "support/journey/miniGames.h"

namespace {

using figures::report;
using RealClock = std::chrono::steady_clock;

constexpr int SETTLING_MS = 3'000;
constexpr int MEASURED_FRAMES = 240;
/// The map is dragged this far to each side of its middle, once a second.
constexpr double SCROLL_REACH = 300;
constexpr int SCROLL_PERIOD_FRAMES = 60;
constexpr int WARM_UP_FIGHTS = 10;

class Figures : public support::Journey {
protected:
    void reachMap() {
        game.startAs(support::players::afterTutorial);
        ASSERT_EQ(road.play(false), support::Road::Outcome::Played);
        advance(SETTLING_MS);
    }

    /// One fight at the first stage, fought to its end by touches, and back to the map.
    void fightOnce(figures::FrameMeter* meter = nullptr) {
        gui::CombatScreen* screen = support::enterFirstStageFight(game);
        ASSERT_TRUE(screen);
        if (meter) meter->start();
        support::fightByTouches(game, *screen);
        if (meter) meter->stop();
        backToMap();
    }

    /// From the end of a fight, once its rewards are shown.
    void backToMap() {
        auto* over = game.waitFor<gui::CombatOverScreen>();
        ASSERT_TRUE(over);
        game.waitUntil([over] { return over->done(); }, "the rewards to be shown");
        game.tap("COMBAT_OVER_MAP_BUTTON");
        ASSERT_TRUE(game.waitForScreen("home"));
        ASSERT_EQ(road.play(false), support::Road::Outcome::Played);
    }

    /// Runs the loop as the program does, with the game's clock following the real one, until the condition holds:
    /// turns for a few milliseconds, then a frame if one is due. False after a minute and a half.
    bool runInRealTime(const std::function<bool()>& condition) {
        using namespace std::chrono_literals;
        const RealClock::time_point began = RealClock::now();
        const runtime::Clock::Duration from = clock.time;
        const auto follow = [&] {
            clock.time = std::max(
                clock.time, from + std::chrono::duration_cast<runtime::Clock::Duration>(RealClock::now() - began));
        };
        while (!condition()) {
            if (RealClock::now() - began > 90s) return false;
            follow();
            const RealClock::time_point end = RealClock::now() + 4ms;
            bool more = true;
            while (more && RealClock::now() < end) {
                follow();
                more = runtime::loop::turn() ||
                       runtime::loop::nextTimerDue().value_or(runtime::Clock::Duration::max()) <= clock.time;
            }
            follow();
            runtime::loop::frameIfDue();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    static double millisecondsSince(RealClock::time_point start) {
        return std::chrono::duration<double, std::milli>(RealClock::now() - start).count();
    }

    support::Road road{game, *this};
};

TEST_F(Figures, Map) {
    reachMap();

    // The untouched map: allocations of a typical frame.
    std::vector<double> allocations;
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
        const long before = figures::allocationCount();
        figures::countAllocations(true);
        frames(1);
        figures::countAllocations(false);
        allocations.push_back(static_cast<double>(figures::allocationCount() - before));
    }
    report("idle_allocations", figures::percentile(allocations, 0.5), "allocations");
    report("idle_allocations_max", figures::percentile(allocations, 1), "allocations");

    // The map dragged to and fro by one finger.
    const auto meter = make<figures::FrameMeter>();
    const display::Point middle{game.stage()->stageWidth() / 2, game.stage()->stageHeight() / 2};
    support::press(middle);
    frames(1);
    meter->start();
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
        const double phase = 2 * 3.141592653589793 * frame / SCROLL_PERIOD_FRAMES;
        support::moveFinger({middle.x + SCROLL_REACH * std::sin(phase), middle.y});
        frames(1);
    }
    meter->stop();
    support::lift(middle);
    advance(SETTLING_MS);

    report("map_frame_handled_ms", figures::percentile(meter->handledMs(), 0.5), "ms");
    report("map_frame_ms", figures::percentile(meter->wholeMs(), 0.5), "ms");
    report("map_draw_calls", figures::percentile(meter->drawCalls(), 0.5), "calls");
    report("map_draw_calls_max", figures::percentile(meter->drawCalls(), 1), "calls");
}

TEST_F(Figures, Fight) {
    reachMap();
    const RealClock::time_point entering = RealClock::now();
    gui::CombatScreen* screen = support::enterFirstStageFight(game);
    ASSERT_TRUE(screen);
    const double entryMs = millisecondsSince(entering);

    // The frames of attacks are those in which the player may not choose.
    const auto meter = make<figures::FrameMeter>();
    meter->mark = [screen] { return !screen->enabled(); };
    meter->start();
    support::fightByTouches(game, *screen);
    meter->stop();
    ASSERT_NO_FATAL_FAILURE(backToMap());

    report("fight_entry_ms", entryMs, "ms");
    report("fight_frames", static_cast<double>(meter->frames().size()), "frames");
    report("fight_frame_handled_ms", figures::percentile(meter->handledMs(true), 0.5), "ms");
    report("fight_frame_handled_p99_ms", figures::percentile(meter->handledMs(), 0.99), "ms");
    report("fight_frame_ms", figures::percentile(meter->wholeMs(true), 0.5), "ms");
    report("fight_draw_calls", figures::percentile(meter->drawCalls(true), 0.5), "calls");
    report("fight_draw_calls_max", figures::percentile(meter->drawCalls(), 1), "calls");
    report("peak_memory_mb", figures::peakResidentMegabytes(), "MB");
    report("memory_after_fight_mb", figures::residentMegabytes(), "MB");
    // With a software renderer the GPU's memory is the process's own: what our resources hold of it.
    const gpu::Context* context = gpu::Surface::instance().context();
    report("gpu_resources_mb", context ? static_cast<double>(context->totalMemory()) / (1 << 20) : 0, "MB");
}

TEST_F(Figures, Start) {
    reachMap();
    game.restart();
    // The fades and fixed waits of the start take no time on the harness's clock, but the frames drawn during them
    // are still rasterized in software, each in full. A device's GPU draws those while the fade runs, so the figure
    // counts what the event thread does in every frame, and the driver's drawing only of the last one: the map.
    const auto meter = make<figures::FrameMeter>();
    meter->start();
    const RealClock::time_point launched = RealClock::now();
    ASSERT_EQ(road.play(false), support::Road::Outcome::Played);
    const double elapsed = millisecondsSince(launched);
    meter->stop();
    const std::vector<figures::FrameMeter::Frame>& drawn = meter->frames();
    double rasterizing = 0;
    double inFrames = 0;
    for (const figures::FrameMeter::Frame& frame : drawn) {
        rasterizing += frame.wholeMs - frame.handledMs;
        inFrames += frame.handledMs;
    }
    const double lastRasterizing = drawn.empty() ? 0 : drawn.back().wholeMs - drawn.back().handledMs;
    rasterizing -= lastRasterizing;
    report("start_frames", static_cast<double>(drawn.size()), "frames");
    report("start_with_every_frame_rasterized_ms", elapsed, "ms");
    report("start_ms", elapsed - rasterizing, "ms");
    // Where it goes: the frames (most of it in the few that first draw a screen's pages), and the turns between
    // them (files, replies, timers).
    report("start_in_frames_ms", inFrames, "ms");
    report("start_costliest_frame_ms", figures::percentile(meter->handledMs(), 1), "ms");
    report("start_between_frames_ms", elapsed - rasterizing - inFrames - lastRasterizing, "ms");
}

// The map in real time from the moment that it first takes taps, untouched, while it decodes ahead what the grouping
// screen will draw: its frames' times, and what the decoded pages and the process hold at the end. Meant to be run
// under a CPU quota too (docs/performance.md).
TEST_F(Figures, MapAtRest) {
    using namespace std::chrono_literals;
    constexpr auto RESTING = 6s;
    game.startAs(support::players::afterTutorial);
    ASSERT_EQ(road.play(false), support::Road::Outcome::Played);
    const auto meter = make<figures::FrameMeter>();
    meter->start();
    const RealClock::time_point began = RealClock::now();
    ASSERT_TRUE(runInRealTime([&] { return RealClock::now() - began > RESTING; }));
    meter->stop();
    std::vector<double> gaps;
    const std::vector<figures::FrameMeter::Frame>& drawn = meter->frames();
    for (std::size_t i = 1; i < drawn.size(); ++i) gaps.push_back(drawn[i].atMs - drawn[i - 1].atMs);
    report("map_rest_frames", static_cast<double>(drawn.size()), "frames");
    report("map_rest_frame_ms", figures::percentile(meter->wholeMs(), 0.5), "ms");
    report("map_rest_longest_frame_ms", figures::percentile(meter->wholeMs(), 1), "ms");
    report("map_rest_longest_frame_gap_ms", figures::percentile(gaps, 1), "ms");
    report("map_rest_pages_mb", static_cast<double>(gpu::PageBudget::held()) / (1 << 20), "MB");
    report("map_rest_memory_mb", figures::residentMegabytes(), "MB");
}

// From the tap on the first stage to the fight's first turn, in real time: how long a frame that the screens' fade
// shows black stays on the screen, the longest wait between two frames, and how long the grouping screen's loading bar
// stands still while the fight loads. Meant to be run under a CPU quota, as on a slow device (docs/performance.md).
TEST_F(Figures, StageToFight) {
    reachMap();
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled() && !home->map().isScrolling(); },
                   "the map to take taps and rest");
    const std::string location = "MAP_STAGE_PROVIDER_1_1_1";
    game.dragIntoReach(location);
    const auto meter = make<figures::FrameMeter>();
    meter->mark = [] { return figures::presentedFrameIsBlack(); };
    meter->sample = [this] {
        auto* grouping = game.findAnywhere<gui::GroupingScreen>();
        // The percentage that its label shows.
        return grouping ? std::round(100 * grouping->progressBar().current() / gui::GroupingScreen::PROGRESS_MAX) : -1;
    };
    // With FIGURES_TRACES set, the game's debug lines are printed after the frame that followed them.
    std::size_t tracesSeen = traces.size();
    const RealClock::time_point tracing = RealClock::now();
    const auto traceMeter = make<figures::FrameMeter>();
    traceMeter->sample = [&] {
        for (; std::getenv("FIGURES_TRACES") && tracesSeen < traces.size(); ++tracesSeen) {
            std::fprintf(stderr, "%s\n", traces[tracesSeen].substr(0, 160).c_str());
        }
        if (std::getenv("FIGURES_TRACES")) std::fprintf(stderr, "-- frame at %.1f ms\n", millisecondsSince(tracing));
        return 0.0;
    };
    traceMeter->start();
    meter->start();
    game.tap(location);
    gui::GroupingScreen* grouping = nullptr;
    ASSERT_TRUE(runInRealTime([&] {
        grouping = game.find<gui::GroupingScreen>();
        return grouping && grouping->checkedIn();
    }));
    const std::size_t checkedIn = meter->frames().size();
    game.tap("GROUPING_FIGHT_BUTTON");
    const std::size_t fightTapped = meter->frames().size();
    std::fprintf(stderr, "grouping checked in at frame %zu, fight tapped at frame %zu\n", checkedIn, fightTapped);
    gui::CombatScreen* screen = nullptr;
    ASSERT_TRUE(runInRealTime([&] {
        screen = game.find<gui::CombatScreen>();
        return screen && screen->enabled();
    }));
    meter->stop();

    const std::vector<figures::FrameMeter::Frame>& drawn = meter->frames();
    double longestBlack = 0;
    double longestGapToGrouping = 0;
    double longestGapLoading = 0;
    double longestStill = 0;
    std::optional<double> blackSince;
    std::size_t stillSince = fightTapped;
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        const double gap = drawn[i].atMs - drawn[i - 1].atMs;
        double& longestGap = i <= checkedIn ? longestGapToGrouping : longestGapLoading;
        longestGap = std::max(longestGap, gap);
        // A black frame stays on the screen until the next frame that is not black replaces it.
        if (drawn[i - 1].marked && !blackSince) blackSince = drawn[i - 1].atMs;
        if (!drawn[i].marked && blackSince) {
            longestBlack = std::max(longestBlack, drawn[i].atMs - *std::exchange(blackSince, std::nullopt));
        }
        if (std::getenv("FIGURES_TRACES")) {
            std::fprintf(
                stderr,
                "gap %6.1f ms before frame %zu at %8.1f ms, %6.1f ms of it in the frame, %6.1f with the driver\n", gap,
                i, drawn[i].atMs, drawn[i].handledMs, drawn[i].wholeMs);
        }
        // The bar stands still from the frame that first shows a value to the one that shows the next.
        if (i > fightTapped && drawn[i].sampled >= 0) {
            const double shown = drawn[stillSince].sampled;
            if (shown > 0 && shown < 100) longestStill = std::max(longestStill, drawn[i].atMs - drawn[stillSince].atMs);
            if (drawn[i].sampled != shown) {
                std::fprintf(stderr, "bar %3.0f %% at %8.1f ms\n", drawn[i].sampled, drawn[i].atMs);
                stillSince = i;
            }
        }
    }
    report("tap_longest_black_ms", longestBlack, "ms");
    report("tap_longest_frame_gap_ms", longestGapToGrouping, "ms");
    report("fight_load_longest_frame_gap_ms", longestGapLoading, "ms");
    report("fight_load_bar_still_ms", longestStill, "ms");
    report("tap_to_fight_ms", drawn.empty() ? 0 : drawn.back().atMs, "ms");
    report("tap_to_fight_frames", static_cast<double>(drawn.size()), "frames");
}

/// Where the timing game's pointer stands in a frame, read from the frame's pixels: along arcs about the dial's middle,
/// how far each pixel differs from a frame of the same dial without the pointer; the pointer is the angle of the
/// strongest difference, weighted over the few degrees about it, so that whatever else changes near the dial does not
/// count. Straight up is 0, straight down pi, as the pointer's rotation counts.
class DrawnPointer {
public:
    static constexpr double STEP_DEGREES = 0.25;
    /// Below this difference (of 255, over the three colours) a pixel counts as the dial's own.
    static constexpr int LEAST_DIFFERENCE = 60;
    /// The pointer's half width and more, in steps.
    static constexpr int AROUND_PEAK = 24;
    static constexpr double SHARES_OF_LENGTH[] = {0.45, 0.6, 0.75};

    explicit DrawnPointer(const gui::TimingScreen& game) {
        const display::Stage& stage = *game.stage();
        const display::Rect& port = stage.viewPort();
        const double length = game.pointer()->localBounds().height;
        for (double degrees = -10; degrees <= 190; degrees += STEP_DEGREES) {
            const double angle = degrees / 180 * std::numbers::pi;
            angles_.push_back(angle);
            for (const double share : SHARES_OF_LENGTH) {
                const display::Point at =
                    game.dial()->localToGlobal({gui::TimingScreen::CIRCLE_OFFSET + share * length * std::sin(angle),
                                                -share * length * std::cos(angle)});
                spots_.push_back({static_cast<int>(at.x * stage.contentScale() + port.x),
                                  static_cast<int>(at.y * port.height / stage.stageHeight() + port.y)});
            }
        }
    }

    /// Takes the frame last presented as the dial without its pointer.
    void takeEmptyDial() { empty_ = colours(); }

    /// The pointer's angle in the frame last presented, or none where no pixel differs.
    std::optional<double> read() const {
        const std::vector<std::uint32_t> now = colours();
        if (now.size() != empty_.size()) return std::nullopt;
        const std::size_t perAngle = std::size(SHARES_OF_LENGTH);
        std::vector<double> profile(angles_.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            int difference = 0;
            for (const int shift : {0, 8, 16}) {
                difference +=
                    std::abs(static_cast<int>(now[i] >> shift & 0xFF) - static_cast<int>(empty_[i] >> shift & 0xFF));
            }
            if (difference >= LEAST_DIFFERENCE) profile[i / perAngle] += difference;
        }
        const auto peak = std::max_element(profile.begin(), profile.end());
        if (peak == profile.end() || *peak == 0) return std::nullopt;
        const auto at = peak - profile.begin();
        double weights = 0;
        double sum = 0;
        for (auto i = std::max<std::ptrdiff_t>(0, at - AROUND_PEAK);
             i <= std::min<std::ptrdiff_t>(std::ssize(profile) - 1, at + AROUND_PEAK); ++i) {
            weights += profile[i];
            sum += profile[i] * angles_[i];
        }
        return sum / weights;
    }

private:
    struct Spot {
        int x;
        int y;
    };

    std::vector<std::uint32_t> colours() const {
        std::vector<std::uint32_t> found;
        gpu::Context* context = gpu::Surface::instance().context();
        if (!context) return found;
        const gpu::Bitmap frame = context->drawToBitmap();
        for (const Spot& spot : spots_) {
            const bool inside = spot.x >= 0 && spot.y >= 0 && spot.x < frame.width() && spot.y < frame.height();
            found.push_back(inside ? frame.pixel(spot.x, spot.y) : 0);
        }
        return found;
    }

    std::vector<double> angles_;
    std::vector<Spot> spots_;
    std::vector<std::uint32_t> empty_;
};

// Taps on the timing game at random moments of real time, over a fight that waits for the player's choice: for each,
// the pointer's angle in the frame last presented before the tap (read from its pixels), the points that angle is
// worth, and the points and angle that the game scored. Meant to be run under a CPU quota, as on a slow device, where
// a frame lasts long (docs/performance.md). `FIGURES_TIMING_TAPS` sets the number of taps (default 40).
TEST_F(Figures, TimingTaps) {
    constexpr double PI = std::numbers::pi;
    const char* setting = std::getenv("FIGURES_TIMING_TAPS");
    const int taps = setting ? std::atoi(setting) : 40;
    game.startAs(support::fightingWith("Puddlefin", "timing"));
    gui::CombatScreen* fight = support::enterFirstStageFight(game);
    ASSERT_TRUE(fight);
    auto* layer = game.findAnywhere<gui::InteractionLayer>();
    ASSERT_TRUE(layer);
    std::mt19937 chance(52);
    std::uniform_real_distribution<double> moment(0.6, 2.4);

    // Each game is played as its screen plays it; the pointer is read after each frame.
    Ref<gui::TimingScreen> played;
    std::optional<DrawnPointer> drawn;
    std::optional<double> lastDrawn;
    const auto meter = make<figures::FrameMeter>();
    meter->sample = [&] {
        if (drawn) lastDrawn = drawn->read();
        return 0.0;
    };
    const auto newGame = [&](int round) {
        played = make<gui::TimingScreen>();
        played->difficulty = kernel::DifficultyE::Member(round % 5 + 1);
        played->time = 10;
        played->setPosition({game.stage()->stageWidth() * 0.3, game.stage()->stageHeight() / 2});
        layer->addChild(*played);
        frames(2);
        drawn.emplace(*played);
        drawn->takeEmptyDial();
        lastDrawn.reset();
    };
    const auto endGame = [&] {
        layer->removeChild(*played, true);
        played = nullptr;
        drawn.reset();
        frames(2);
    };

    // The reading itself, on a pointer held still at known angles.
    newGame(0);
    played->start();
    double worstReading = 0;
    for (double degrees = 1; degrees < 180; degrees += 2.5) {
        tween::killTweensOf(*played->pointer());
        played->pointer()->setAlpha(1);
        played->pointer()->setRotation(degrees / 180 * PI);
        frames(1);
        const std::optional<double> read = drawn->read();
        ASSERT_TRUE(read) << "no pointer seen at " << degrees;
        worstReading = std::max(worstReading, std::abs(*read / PI * 180 - degrees));
    }
    endGame();

    std::vector<double> apart;
    std::vector<double> pointsApart;
    int scoredOtherwise = 0;
    // Of those, the taps whose scored angle lies farther from the drawn one than the reading can be wrong.
    int scoredOtherwiseBeyondReading = 0;
    meter->start();
    for (int round = 0; round < taps; ++round) {
        newGame(round);
        played->start();
        const RealClock::time_point tapAt = RealClock::now() + std::chrono::duration_cast<RealClock::duration>(
                                                                   std::chrono::duration<double>(moment(chance)));
        std::optional<double> seen;
        ASSERT_TRUE(runInRealTime([&] {
            if (RealClock::now() < tapAt) return false;
            seen = lastDrawn;
            const display::Point middle = played->dial()->localToGlobal({gui::TimingScreen::CIRCLE_OFFSET, 0});
            support::press(middle);
            support::lift(middle);
            return true;
        }));
        double scoredPoints = -1;
        double scoredDegrees = 0;
        // The game's own line: "got 0.9 points at 100.4°".
        for (const std::string& line : played->history()) {
            if (const char* got = std::strstr(line.c_str(), "got ")) {
                std::sscanf(got, "got %lf points at %lf", &scoredPoints, &scoredDegrees);
            }
        }
        ASSERT_GE(scoredPoints, 0) << "the tap of round " << round << " was not scored";
        ASSERT_TRUE(seen) << "no pointer seen before the tap of round " << round;
        const double seenPoints = gui::TimingScreen::pointsAt(gui::TimingScreen::tableOf(played->colorLayout()), *seen);
        apart.push_back(std::abs(scoredDegrees - *seen / PI * 180));
        pointsApart.push_back(std::abs(scoredPoints - seenPoints));
        if (scoredPoints != seenPoints) {
            ++scoredOtherwise;
            if (apart.back() > worstReading) ++scoredOtherwiseBeyondReading;
        }
        std::fprintf(stderr, "tap %2d, layout %d: drawn at %6.1f° for %.2f, scored %6.1f° for %.2f\n", round,
                     played->colorLayout(), *seen / PI * 180, seenPoints, scoredDegrees, scoredPoints);
        endGame();
    }
    meter->stop();
    double sumApart = 0;
    double sumPoints = 0;
    for (std::size_t i = 0; i < apart.size(); ++i) {
        sumApart += apart[i];
        sumPoints += pointsApart[i];
    }
    const double count = std::max<double>(1, static_cast<double>(apart.size()));
    report("timing_reading_worst_degrees", worstReading, "degrees");
    report("timing_taps", static_cast<double>(apart.size()), "taps");
    report("timing_taps_scored_otherwise", scoredOtherwise, "taps");
    report("timing_taps_scored_otherwise_beyond_reading", scoredOtherwiseBeyondReading, "taps");
    report("timing_points_apart_mean", sumPoints / count, "points");
    report("timing_points_apart_max", figures::percentile(pointsApart, 1), "points");
    report("timing_degrees_apart_mean", sumApart / count, "degrees");
    report("timing_degrees_apart_max", figures::percentile(apart, 1), "degrees");
    report("timing_frame_ms", figures::percentile(meter->wholeMs(), 0.5), "ms");
}

TEST_F(Figures, Growth) {
    const char* setting = std::getenv("FIGURES_GROWTH_FIGHTS");
    const int measured = setting ? std::atoi(setting) : 100;
    reachMap();
    for (int fight = 0; fight < WARM_UP_FIGHTS; ++fight) ASSERT_NO_FATAL_FAILURE(fightOnce());
    // Each reading waits until the driver has drawn what it was handed, so that a frame that happens to be in flight
    // at the moment is not read as growth, and gives the heap's free pages back.
    const auto settle = [] {
        if (const gpu::Context* context = gpu::Surface::instance().context()) context->finish();
        figures::trimHeap();
    };
    settle();
    const double before = figures::residentMegabytes();
    const double heldBefore = figures::heldByNewMegabytes();
    const std::map<std::string, int> liveBefore = core::liveObjectsByClass();
    const RealClock::time_point began = RealClock::now();
    std::vector<double> readings{before};
    for (int fight = 0; fight < measured; ++fight) {
        ASSERT_NO_FATAL_FAILURE(fightOnce());
        // A line a fight tells steady growth from steps, and our objects and heap from the driver's memory.
        settle();
        readings.push_back(figures::residentMegabytes());
        // Texture memory tells pictures shown for the first time, such as a reward's, from memory that is lost.
        const gpu::Context* context = gpu::Surface::instance().context();
        const double texturesMb = context ? static_cast<double>(context->totalMemory()) / (1 << 20) : 0;
        std::printf("after fight %d: %.1f MB resident, %.2f MB held by new, %.1f MB of textures, %zu objects\n",
                    fight + 1, readings.back(), figures::heldByNewMegabytes(), texturesMb, core::liveObjectCount());
    }
    settle();
    const double growth = figures::residentMegabytes() - before;
    const double heldGrowth = figures::heldByNewMegabytes() - heldBefore;
    for (const auto& [name, count] : core::liveObjectsByClass()) {
        const auto was = liveBefore.find(name);
        const int had = was == liveBefore.end() ? 0 : was->second;
        if (count > had) std::printf("more live %s: %d, was %d\n", name.c_str(), count, had);
    }
    report("growth_fights", measured, "fights");
    report("growth_seconds_per_fight", millisecondsSince(began) / 1000 / measured, "s");
    report("growth_measured_mb", growth, "MB");
    report("growth_100_fights_mb", growth * 100 / measured, "MB");
    report("growth_fitted_100_fights_mb", figures::slope(readings) * 100, "MB");
    if (figures::tracksHeldBytes()) report("growth_held_by_new_100_fights_mb", heldGrowth * 100 / measured, "MB");
}

}  // namespace

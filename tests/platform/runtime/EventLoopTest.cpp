/*
 * Drives the event loop on a clock that the tests move by hand: advance runs the timers and frames
 * that fall due, and their callbacks write into notes, which the tests compare. Two tests set the
 * clock to null and use real time instead. Others push events into SDL's queue, play sounds
 * against the clock, or let the program end in a child process to see what it still sends.
 */
#include <SDL.h>

#include <fstream>

#include "platform/runtime/Audio.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Load.h"
#include "platform/runtime/LoadQueue.h"
#include "platform/runtime/Window.h"
#include "support/Fixture.h"
#include "support/HttpServer.h"
#include "support/samples.h"

namespace runtime {
namespace {

using testing::ElementsAre;

// Counts into an integer of the test, which can still be read once the counter itself has been
// freed.
struct Counter final : public virtual Object {
    explicit Counter(int& total) : calls(total) {}
    void count() { ++calls; }
    int& calls;
};

class EventLoopTest : public support::Fixture {
protected:
    // The time is read when the callback runs, not when it is made: "late", set at 0 for 100 ms,
    // becomes "late@100".
    Callback<> note(std::string name) {
        return unowned([this, name] { notes.push_back(fmt::format("{}@{}", name, now())); });
    }

    std::vector<std::string> notes;
    int calls = 0;
};

TEST_F(EventLoopTest, TimeoutsRunAtTheirTimeInTheOrderSetAndNeverInsideTheCall) {
    setTimeout(note("late"), 100);
    setTimeout(note("first"), 0);
    // A negative delay counts as none, so this runs at 0, behind the one set before it.
    setTimeout(note("second"), -5);
    Timer doomed;
    // Both timers are due at 50 and run in the order set, so this one cancels the next when that
    // is already due. The capture by reference lets it see the timer assigned below.
    setTimeout(unowned([&] { doomed.cancel(); }), 50);
    doomed = setTimeout(note("cancelled"), 50);
    EXPECT_TRUE(notes.empty());

    advance(100);

    EXPECT_THAT(notes, ElementsAre("first@0", "second@0", "late@100"));
    EXPECT_FALSE(doomed.pending());
}

TEST_F(EventLoopTest, ATimeoutHoldsItsReceiverAndAnIntervalDoesNot) {
    // Leftovers of earlier work go first; collected later, they would upset the comparison with
    // this count at the end.
    core::collectGarbage();
    const std::size_t before = core::liveObjectCount();
    // Nothing but the timeout refers to this counter, so its call at 500 shows that the timeout
    // kept it alive.
    setTimeout(bind(make<Counter>(calls).get(), &Counter::count), 500);
    auto ticking = make<Counter>(calls);
    const Timer interval = setInterval(bind(ticking.get(), &Counter::count), 50);

    advance(120);
    EXPECT_EQ(calls, 2);
    ticking = nullptr;
    advance(1000);

    // Two ticks at 50 and 100, then the timeout at 500. The interval's receiver was dropped at
    // 120, so there is no tick at 150.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(interval.pending());
    EXPECT_EQ(core::liveObjectCount(), before);
}

TEST_F(EventLoopTest, ASecondHoldsSixtyFramesAndTheBackgroundNone) {
    double longest = 0;
    events().frame.add(unowned([&](double seconds) {
        ++calls;
        longest = std::max(longest, seconds);
    }));
    events().deactivate.add(note("deactivate"));
    advance(1000);
    EXPECT_EQ(calls, 60);

    setActive(false);
    // Repeating the state changes nothing: deactivate is noted only once.
    setActive(false);
    advance(5000);
    EXPECT_EQ(calls, 60);
    EXPECT_THAT(notes, ElementsAre("deactivate@1000"));

    setActive(true);
    frames(3);
    EXPECT_EQ(calls, 63);
    // The 5,000 ms in the background do not reach the first frame afterwards as one long step.
    EXPECT_NEAR(longest, 1.0 / 60, 1e-5);
}

TEST_F(EventLoopTest, AnUncaughtErrorIsReportedAndTheLoopGoesOn) {
    const Callback<> faulty = unowned([] { throw std::runtime_error("broken"); });
    // With no listener for uncaughtError, the exception comes out of advance itself. With one, it
    // goes to the listener and the next timer still runs.
    setTimeout(faulty, 0);
    EXPECT_THROW(advance(0), std::runtime_error);

    events().uncaughtError.add(unowned([this](const std::exception& error) { notes.push_back(error.what()); }));
    setTimeout(faulty, 0);
    setTimeout(note("next"), 0);
    advance(0);
    EXPECT_THAT(notes, ElementsAre("broken", "next@0"));
}

TEST_F(EventLoopTest, RunsInRealTimeUntilAskedToExit) {
    setClock(nullptr);
    events().frame.add(unowned([this] {
        if (++calls == 3) setTimeout(unowned([] { requestExit(); }), 0);
    }));
    events().exiting.add(note("exit"));

    run();

    // The exit is asked for by a timer set in the third frame, and more frames may come before it
    // runs.
    EXPECT_GE(calls, 3);
    EXPECT_EQ(notes.size(), 1u);
}

// The kernel's own account of the time since the boot, sleep included, in seconds.
TEST_F(EventLoopTest, TheSystemsBootClockCountsFromTheBoot) {
    setClock(nullptr);
    double uptimeSeconds = 0;
    std::ifstream("/proc/uptime") >> uptimeSeconds;
    ASSERT_GT(uptimeSeconds, 0);
    EXPECT_NEAR(bootTime() / 1000, uptimeSeconds, 1);
}

TEST_F(EventLoopTest, TheLocalCalendarFollowsTheOffsetAndRunsOver) {
    // The test's clock stands at noon UTC on 15 January 2024, so 13 hours less falls on the day
    // before.
    clock.utcOffset = -13 * 3600;
    LocalTime time = LocalTime::current();
    EXPECT_EQ(time.toString(), "2024-01-14 23:00:00");
    EXPECT_EQ(time.toWallTime(), wallTime());

    // January and 13 months is February 2025, which has 28 days, so its day 31 runs over to 3
    // March.
    time.month += 13;
    time.day = 31;
    EXPECT_EQ(LocalTime::at(time.toWallTime()).toString(), "2025-03-03 23:00:00");
}

TEST(WindowTest, OpensNoLargerThanTheScreenAndKeepsItsShape) {
    struct Case {
        int areaWidth, areaHeight;
        std::pair<int, int> size;
    };
    const Case cases[] = {
        {1920, 1080, {1280, 720}},  // room to spare: the size asked for
        {1280, 720, {1280, 720}},   // exactly the size
        {1024, 768, {1024, 576}},   // narrower: the width decides
        {1366, 705, {1253, 705}},   // a wide screen under a panel: the height decides
        {800, 1280, {800, 450}},    // upright
    };
    // The shape is 16 to 9. An area of 1366 by 705 would need 768 of height for its full width, so
    // the height decides: 705 * 16 / 9 gives 1253.
    for (const auto& [areaWidth, areaHeight, size] : cases) {
        EXPECT_EQ(fittedSize(1280, 720, areaWidth, areaHeight), size) << areaWidth << "x" << areaHeight;
    }
}

/// As the game's log does once it is set up: a warning becomes a record for the server, which waits in a queue of one
/// connection behind a call that is still under way.
void loseTheDisplayWhileTheLogSends(const support::HttpServer& server, LoadQueue& queue) {
    device().warningOutput = unowned([&server, &queue](const std::string& line) {
        queue.append(*make<Load>(HttpRequest{.url = server.url("/log"), .body = line, .contentType = "text/plain"}));
    });
    queue.append(*make<Load>(HttpRequest{.url = server.url("/call")}));
    Window::endForLostDisplay();
}

TEST_F(EventLoopTest, ALostDisplayIsToldOnTheErrorStreamAndInTheLogBeforeTheProgramEnds) {
    using namespace std::chrono_literals;
    constexpr auto LOST = "The connection to the display is lost, so the game ends";
    support::HttpServer server;
    server.serve("/call", {.body = "slow", .delivery = support::HttpServer::Reply::Delivery::Late, .pause = 200ms});
    server.serve("/log", {});
    const auto queue = make<LoadQueue>(1, true);

    // The call runs in a child process, so the server's record is what shows here that the log
    // line was sent, and only after the slow call.
    EXPECT_EXIT(loseTheDisplayWhileTheLogSends(server, *queue), testing::ExitedWithCode(Window::DISPLAY_LOST_STATUS),
                LOST);
    ASSERT_THAT(server.requestedPaths(), ElementsAre("/call", "/log"));
    EXPECT_EQ(server.requests().back().body, LOST);
}

TEST_F(EventLoopTest, TheWindowTurnsTheMouseIntoAFingerAndEscapeIntoTheBackKey) {
    ASSERT_TRUE(window().createContext()) << window().lastError();
    EXPECT_EQ(device().dpi(), 288);
    input().pointer.add(unowned([this](const PointerEvent& event) {
        if (event.phase == PointerEvent::Phase::Began) notes.push_back(fmt::format("{},{}", event.x, event.y));
    }));
    // Capture listeners hear a key first, and preventing it here keeps it from the keyDown
    // listener below.
    input().keyDownCapture.add(unowned([this](KeyEvent& event) {
        if (event.key == Key::Back) notes.push_back("back");
        event.preventDefault();
    }));
    input().keyDown.add(unowned([] { ADD_FAILURE() << "A prevented key went on."; }));

    SDL_Event events[] = {{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 30, .y = 40}},
                          {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT}},
                          {.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}},
                          {.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}}};
    // The events wait in SDL's queue until the loop's next turn, which advance(0) gives without
    // moving the clock.
    for (SDL_Event& event : events) SDL_PushEvent(&event);
    advance(0);

    // The right button leaves no note, since only the left one acts as a finger.
    EXPECT_THAT(notes, ElementsAre("30,40", "back"));
    EXPECT_FALSE(isActive());
}

TEST_F(EventLoopTest, ASoundRepeatsFromItsStartPositionAndEndsOnTheClock) {
    EXPECT_FALSE(Sound::decode("not a sound"));
    const Ref<Sound> sound = Sound::decode(support::silentSound(1000));
    ASSERT_TRUE(sound);
    // Each pass plays the 600 ms from 400 to 1000, so two end at 1200. At 700 the second pass is
    // 100 ms in, at position 500.
    const Ref<SoundChannel> twice = sound->play(400, 2, 1);
    const Ref<SoundChannel> stopped = sound->play(0, 1, 1);
    twice->onComplete.add(note("twice"));
    stopped->onComplete.add(note("stopped"));

    advance(700);
    stopped->stop();
    EXPECT_DOUBLE_EQ(twice->position(), 500);
    advance(1000);

    EXPECT_THAT(notes, ElementsAre("twice@1200"));
    // A stopped channel keeps the position where it stopped and never reports completion.
    EXPECT_DOUBLE_EQ(stopped->position(), 700);
    EXPECT_TRUE(SoundChannel::sounding().empty());
}

}  // namespace
}  // namespace runtime

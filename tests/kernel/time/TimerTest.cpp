/*
 * Tests timers that count seconds and the clocks that turn them into text. The fixture moves time
 * by hand: advance() lets timers tick and tell their observers, while skip() between background()
 * and foreground() stands for time away from the app. Observed changes are collected as strings in
 * a shared list, so a test can compare both the counts and their order. The clock tests add the
 * text patterns that the time strings are built from.
 */
#include "kernel/time/ClockUtils.h"
#include "kernel/time/CountdownClockVO.h"
#include "kernel/time/TimerVO.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using testing::ElementsAre;

class TimerTest : public support::KernelFixture {
protected:
    void observe(TimerVO& timer) {
        // The timer is captured by reference and has to outlive its signal's last call.
        timer.onChange.add(unowned([this, &timer] { events.push_back(std::to_string(timer.count())); }));
        timer.onComplete.add(unowned([this] { events.emplace_back("complete"); }));
    }

    void stayInBackground(double ms) {
        TimerVO::background();
        skip(ms);
        TimerVO::foreground();
    }

    std::vector<std::string> events;
};

TEST_F(TimerTest, CountsToItsTargetAndCanRunAgain) {
    const auto timer = TimerVO::countdown(2);
    observe(*timer);
    advance(5'100);
    // Once observed, a countdown stops at its target: the remaining three seconds add neither a
    // negative count nor a second completion.
    EXPECT_THAT(events, ElementsAre("1", "0", "complete"));

    timer->restart(5);
    advance(1'000);
    // Restarting in mid-run counts from the new value at once, so one second later 9 has become 8.
    timer->restart(9);
    advance(1'000);
    EXPECT_EQ(timer->count(), 8);

    timer->dispose();
    EXPECT_THROW(timer->restart(1), std::logic_error);
}

TEST_F(TimerTest, RunsPastItsTargetUntilSomebodyWaitsForIt) {
    const auto timer = TimerVO::countdown(1);
    advance(3'100);
    EXPECT_TRUE(timer->completed());
    // With nobody listening, the count has gone from 1 to -2. The first tick after this reports -3
    // and completes, and the timer then stands still.
    observe(*timer);
    advance(3'000);
    EXPECT_THAT(events, ElementsAre("-3", "complete"));
}

TEST_F(TimerTest, KeepsAChosenDirectionOnlyWithoutATarget) {
    const Ref<TimerVO> age = make<TimerVO>(30)->setCountDirection(TimerVO::COUNT_UP);
    // A countdown has a target, so the requested direction has no effect and 30 falls to 28. The
    // timer without one keeps counting up even after restart(50).
    const Ref<TimerVO> countdown = TimerVO::countdown(30)->setCountDirection(TimerVO::COUNT_UP);
    age->restart(50);
    advance(2'100);
    EXPECT_EQ(age->count(), 52);
    EXPECT_EQ(countdown->count(), 28);
}

TEST_F(TimerTest, CatchesUpInOneStepAndTellsAtTheNextFrame) {
    const auto timer = TimerVO::countdown(5);
    const auto ticker = make<TimerVO>();
    observe(*timer);
    stayInBackground(37'400);
    // The 37 whole seconds away are taken off in one step: 5 - 37 = -32. Observers hear of it with
    // the next frame, as a single change.
    EXPECT_EQ(timer->count(), -32);
    EXPECT_TRUE(events.empty());

    advance(550);
    EXPECT_THAT(events, ElementsAre("-32", "complete"));
    // The fraction from the background is kept: 37.4 + 0.55 = 37.95 seconds still count as 37, and
    // 0.05 more completes the 38th.
    EXPECT_EQ(ticker->count(), 37);
    advance(50);
    EXPECT_EQ(ticker->count(), 38);
}

TEST_F(TimerTest, NeverRunsBackwardsWhenTheClockIsSetBack) {
    const auto timer = TimerVO::countdown(100);
    TimerVO::background();
    clock.setWallTime(clock.wallTime() - 3'600'000);
    TimerVO::foreground();
    // Setting the date back an hour neither adds time nor stalls the timer; the next second is
    // counted as usual.
    advance(1'100);
    EXPECT_EQ(timer->count(), 99);
}

// The server counts a chest's unlock on its own clock, so the time away must not follow the date that the player set.
TEST_F(TimerTest, TheTimeAwayIsCountedWhateverTheDateDoesAndWhileTheDeviceSleeps) {
    constexpr int UNLOCK_SECONDS = 3 * 3600;
    constexpr auto HALF_AN_HOUR = std::chrono::minutes(30);
    constexpr runtime::WallTime DAY_MS = 24LL * 3600 * 1000;
    const struct {
        const char* name;
        runtime::WallTime dateMovedBy;
        bool asleep;
    } cases[] = {
        {"the date stays", 0, false},
        {"the date moves a day back", -DAY_MS, false},
        {"the date moves a day on", DAY_MS, false},
        {"asleep, the date stays", 0, true},
        {"asleep, a day back", -DAY_MS, true},
        {"asleep, a day on", DAY_MS, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto unlock = TimerVO::countdown(UNLOCK_SECONDS);
        // Half of the absence passes before the date moves and half after it, so the change falls
        // in the middle of the time being measured.
        const auto passHalfAnHour = [&] {
            if (c.asleep) {
                clock.sleep(HALF_AN_HOUR);
            } else {
                skip(std::chrono::duration<double, std::milli>(HALF_AN_HOUR).count());
            }
        };
        TimerVO::background();
        passHalfAnHour();
        clock.setWallTime(clock.wallTime() + c.dateMovedBy);
        passHalfAnHour();
        TimerVO::foreground();
        // Two halves make one hour in all six cases: 10,800 - 3,600 = 7,200 seconds remain.
        EXPECT_EQ(unlock->count(), UNLOCK_SECONDS - 3600);
        advance(1'000);
        EXPECT_EQ(unlock->count(), UNLOCK_SECONDS - 3601);
        unlock->dispose();
    }
}

TEST_F(TimerTest, AFirstTimerMadeInTheBackgroundCountsFromItsCreation) {
    TimerVO::background();
    skip(10'000);
    const auto timer = make<TimerVO>();
    skip(3'000);
    EXPECT_EQ(timer->count(), 0);
    TimerVO::foreground();
    // The ten seconds before the timer existed are left out, though the background began with
    // them; the count is 3 and not 13.
    EXPECT_EQ(timer->count(), 3);
}

TEST_F(TimerTest, MissedTicksFollowOneByOneAfterAStall) {
    const auto timer = make<TimerVO>();
    // Moves the clock without running frames, as a stall in the foreground does. Unlike a return
    // from the background, the missed seconds are then worked off tick by tick, one in the first
    // step and the rest within the next 100 ms.
    clock.time += std::chrono::seconds(3);
    advance(0);
    EXPECT_EQ(timer->count(), 1);
    advance(100);
    EXPECT_EQ(timer->count(), 3);
}

TEST_F(TimerTest, TheTimekeeperGoesWithTheLastTimerOrALogout) {
    make<TimerVO>()->dispose();
    // The disposed timer was the last one, so the collection must find the shared timekeeper
    // unreferenced.
    core::collectGarbage();
    EXPECT_FALSE(core::liveObjectsByClass().contains("Timekeeper"));

    const auto timer = make<TimerVO>();
    TimerVO::disposeAll();
    advance(3'000);
    // After disposeAll() the timer object is still held here, but nothing drives it any more.
    EXPECT_EQ(timer->count(), 0);
}

class ClockTest : public TimerTest {
protected:
    ClockTest() {
        addTexts("ui",
                 "time_S={0}s\ntime_M={0}m\ntime_H={0}h\ntime_D={0}d\ntime_W={0}w\n"
                 "time_MS={0}m{1}s\ntime_HM={0}h{1}m\ntime_DH={0}d{1}h\ntime_WD={0}w{1}d\n"
                 "time_HMS={0}h{1}m{2}s\ntime_DHM={0}d{1}h{2}m\ntime_WDH={0}w{1}d{2}h");
    }
};

TEST_F(ClockTest, ShowsTheLargestUnitsThatMatter) {
    const std::pair<int, std::string> cases[] = {
        {0, "0s 0m00s 0h00m00s"},      {45, "45s 0m45s 0h00m45s"},  {605, "10m 10m05s 0h10m05s"},
        {3599, "59m 59m59s 0h59m59s"}, {3725, "1h 1h02m 1h02m05s"}, {90061, "1d 1d1h 1d1h01m"},
        {604799, "6d 6d23h 6d23h59m"}, {694861, "1w 1w1d 1w1d1h"},  {20 * 604800, "20w 20w0d 20w0d0h"},
    };
    for (const auto& [seconds, expected] : cases) {
        std::vector<std::string> texts;
        // The 0 asks for three units. For 90,061 seconds, which are 1 day, 1 hour, 1 minute and 1
        // second, the three calls give "1d", "1d1h" and "1d1h01m". Minutes and seconds are padded
        // to two digits behind a larger unit, hours and days are not.
        for (const int units : {1, 2, 0}) texts.push_back(ClockUtils::createTimeString(units, seconds));
        EXPECT_EQ(text::join(texts, " "), expected);
    }
}

TEST_F(ClockTest, ALiveClockFollowsItsTimer) {
    const auto countdown = make<CountdownClockVO>(2, *make<TimerVO>(3620));
    EXPECT_EQ(countdown->expression(), "1h00m");
    stayInBackground(60'000);
    // The clock's text follows once a frame has run: 3,620 - 60 = 3,560 seconds are 59m20s. A
    // restart, by contrast, shows without waiting for one.
    frames();
    EXPECT_EQ(countdown->expression(), "59m20s");
    countdown->restart(7);
    EXPECT_EQ(countdown->expression(), "0m07s");
}

TEST_F(ClockTest, ALiveClockTellsOfATickThatOnlyChangesAHiddenUnit) {
    const auto countdown = make<CountdownClockVO>(2, *make<TimerVO>(3620));
    int changes = 0;
    countdown->onChange.add(unowned([&] { ++changes; }));
    advance(1'100);
    // The tick to 3,619 seconds alters just the hidden seconds, from 20 to 19. The change is still
    // signalled although the expression stays the same.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(countdown->seconds->isVisible());
    EXPECT_EQ(countdown->seconds->count, 19);
    EXPECT_EQ(countdown->expression(), "1h00m");
}

TEST_F(ClockTest, ANegativeCountRunsUpToZero) {
    const auto timer = make<TimerVO>(-2);
    const auto countdown = make<CountdownClockVO>(0, *timer);
    countdown->onChange.add(unowned([&] { events.push_back(countdown->expression()); }));
    countdown->onComplete.add(unowned([&] { events.emplace_back("complete"); }));
    advance(4'000);
    // The sign is kept on the way up, so the last tick reads "-0s" before completion.
    EXPECT_THAT(events, ElementsAre("-1s", "-0s", "complete"));
    EXPECT_NO_THROW(timer->restart(3));
    // A completed clock no longer follows its timer, which can be restarted without moving it.
    EXPECT_EQ(countdown->count(), 0);
}

}  // namespace
}  // namespace kernel

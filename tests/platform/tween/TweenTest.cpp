/*
 * Runs tweens on a plain object frame by frame and compares its fields with values worked out by
 * hand. frames() advances sixty frames to the second, so 30 frames are half a second. Callbacks
 * from counting() share one counter, which shows how many tweens completed and not which of them
 * did.
 */
#include "platform/tween/Timeline.h"
#include "support/Fixture.h"

namespace {

struct Dot : Object {
    double x() const { return position; }
    void setX(double value) { position = value; }

    double position = 0;
    double glow = 0;
};

class Tweens : public support::Fixture {
protected:
    Callback<> counting() {
        return unowned([this] { ++calls; });
    }

    Ref<Dot> dot = make<Dot>();
    int calls = 0;
};

TEST_F(Tweens, ReadStartValuesWhenTheDelayEndsAndEaseOut) {
    tween::to(*dot, 1, {tween::x(110)}, {.delay = 0.5, .onComplete = counting()});
    frames(10);
    // Moved while the delay still runs, so the tween must start from 10 and not from the 0 it was
    // created at.
    dot->position = 10;
    frames(50);
    // 60 frames are one second: half for the delay, half of the tween itself. The default ease has
    // covered 1 - 0.5² = 0.75 by then, and 10 + 0.75 * 100 = 85.
    EXPECT_NEAR(dot->position, 85, 1e-4);
    frames(30);
    EXPECT_EQ(dot->position, 110);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, TakePropertiesOverAndOneThatLosesAllNeverCompletes) {
    const auto lost = tween::to(*dot, 1, {tween::x(100)}, {.onComplete = counting()});
    frames(6);
    // Takes x from the first tween, which is left with no property and so ends without its
    // callback.
    tween::to(*dot, 1, {tween::x(50), tween::field<&Dot::glow>(1)}, {.onComplete = counting()});
    // Takes x in turn once its delay is over, but the second tween still has glow to move and
    // therefore completes: one call in all.
    tween::to(*dot, 0.1, {tween::x(-5)}, {.delay = 0.5});
    frames(120);
    EXPECT_FALSE(lost->active());
    EXPECT_EQ(dot->position, -5);
    EXPECT_EQ(dot->glow, 1);
    EXPECT_EQ(calls, 1);
}

// Moved halfway, a tween goes on by the same course from its new place and ends when it would have; a tween of another
// property keeps its own, and one still waiting for its delay starts from the new place.
TEST_F(Tweens, ShiftedGoOnAlongTheirCourseFromTheNewPlace) {
    tween::to(*dot, 1, {tween::x(100)}, {.ease = tween::LINEAR, .onComplete = counting()});
    tween::to(*dot, 1, {tween::field<&Dot::glow>(1)}, {.ease = tween::LINEAR});
    frames(30);
    EXPECT_NEAR(dot->position, 50, 1e-4);
    // Position and goal both move by -20: 50 becomes 30 and the goal 100 becomes 80. A quarter
    // second later a quarter of the course is added, 30 + 25 = 55.
    tween::shiftTweensOf(*dot, {tween::x(-20)});
    EXPECT_NEAR(dot->position, 30, 1e-4);
    frames(15);
    EXPECT_NEAR(dot->position, 55, 1e-4);
    EXPECT_NEAR(dot->glow, 0.75, 1e-4);
    frames(15);
    EXPECT_EQ(dot->position, 80);
    EXPECT_EQ(calls, 1);

    tween::to(*dot, 1, {tween::x(0)}, {.delay = 0.5, .ease = tween::LINEAR});
    // The waiting tween's goal shifts from 0 to 10 as well. After the delay and half of its run it
    // is midway between 90 and 10, at 50.
    tween::shiftTweensOf(*dot, {tween::x(10)});
    EXPECT_EQ(dot->position, 90);
    frames(60);
    EXPECT_NEAR(dot->position, 50, 1e-4);
    frames(30);
    EXPECT_EQ(dot->position, 10);
}

TEST_F(Tweens, RepeatBackAndForthFromValuesSetAtOnce) {
    // Runs from 60 back to the value found, 0, and shows 60 even during the delay.
    tween::from(*dot, 1, {tween::x(60)},
                {.delay = 1, .ease = tween::LINEAR, .repeat = 1, .repeatDelay = 1, .yoyo = true});
    EXPECT_EQ(dot->position, 60);
    // At 2.5 s the first run, from 1 s to 2 s, is over and the pause before the repeat holds 0.
    // The way back starts at 3 s, so at 3.25 s a quarter of it gives 15, and it ends at 4 s.
    frames(150);
    EXPECT_EQ(dot->position, 0);
    frames(45);
    EXPECT_NEAR(dot->position, 15, 1e-4);
    frames(60);
    EXPECT_EQ(dot->position, 60);
    EXPECT_FALSE(tween::isTweening(dot));
}

TEST_F(Tweens, WithoutDurationCompleteAtOnceButDelayedCallsNeverDo) {
    tween::to(*dot, -1, {tween::x(3)}, {.onComplete = counting()});
    EXPECT_EQ(dot->position, 3);

    const Callback<> cancelled = counting();
    tween::delayedCall(0, counting());
    tween::delayedCall(0, cancelled);
    // Both callbacks do the same work, so the right one can be cancelled only by the identity of
    // the callback.
    tween::killDelayedCallsTo(cancelled);
    tween::pauseAll();
    frames(5);
    // The one call is the tween's own; the delayed call is held by the pause and comes in the
    // first frame after it.
    EXPECT_EQ(calls, 1);
    tween::resumeAll();
    frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(Tweens, CurveThroughTheirWaypoints) {
    // Start and end are both 0, so only the waypoint can move the dot, which passes it at half
    // time.
    tween::to(*dot, 1, {tween::x(0).via({8}, -2)}, {.ease = tween::LINEAR});
    frames(30);
    EXPECT_NEAR(dot->position, 8, 1e-4);
}

TEST_F(Tweens, AnEndlessTimelineRunsItsStepsInTurnAndEndsWithItsTarget) {
    make<tween::Timeline>(tween::Options{.repeat = tween::ENDLESS})
        ->to(*dot, 1, {tween::x(10)}, {.ease = tween::LINEAR})
        .call(counting())
        .wait(1)
        .to(*dot, 1, {tween::x(0)});
    // A round lasts 3 s: move, wait, move back. At 1.5 s the wait holds 10; at 3.5 s the second
    // round is half through its first move, and its call is not yet due.
    frames(90);
    EXPECT_EQ(dot->position, 10);
    frames(120);
    EXPECT_NEAR(dot->position, 5, 1e-4);
    EXPECT_EQ(calls, 1);

    // Drops the test's reference to the target. An endless timeline must not keep it alive, nor go
    // on without it.
    dot.reset();
    frames(4);
    EXPECT_EQ(core::liveObjectsByClass()["Timeline"] + core::liveObjectsByClass()["Tween"], 0);
}

TEST(Eases, AreFoundByName) {
    // "Quint.easeNone" is no known ease and gives the default, 1 - 0.75² = 0.4375 at a quarter.
    const std::pair<std::string, double> atAQuarter[] = {{"Linear.easeNone", 0.25},    {"Power2.easeIn", 0.015625},
                                                         {"Quad.easeInOut", 0.125},    {"Back.easeIn", -0.0641366},
                                                         {"Bounce.easeOut", 0.472656}, {"Elastic.easeOut", 0.911612},
                                                         {"Quint.easeNone", 0.4375},   {"", 0.4375}};
    for (const auto& [name, value] : atAQuarter) EXPECT_NEAR(tween::Ease::named(name)(0.25), value, 1e-4) << name;
}

}  // namespace

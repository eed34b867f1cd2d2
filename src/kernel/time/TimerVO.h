#pragma once

#include "kernel/Signal.h"

namespace kernel {

/// A count of whole seconds that runs up or down, optionally towards a target: every wait in the game is one.
///
/// All timers follow one timekeeper, which sleeps in the background and then catches up in one step, so a count can
/// pass its target. Both signals are delivered at the frame after the tick. A timer runs for as long as somebody
/// holds a `Ref` to it.
class TimerVO final : public virtual Object {
public:
    static constexpr int COUNT_UP = 1;
    static constexpr int COUNT_DOWN = -1;

    /// Counts down from a positive `start`, and up from any other.
    explicit TimerVO(int start = 0);

    /// A timer that runs from `seconds` to the target 0.
    static Ref<TimerVO> countdown(int seconds);
    /// A count counts signed seconds, so a longer wait (the server sends unsigned ones) reads as the longest it can
    /// count, some 68 years, rather than as a negative one that would be over at once.
    static int countable(double seconds);

    /// Also turns the timer towards the target. Without one it never completes.
    TimerVO& setTarget(int target);
    /// Has no effect once there is a target.
    TimerVO& setCountDirection(int direction);

    int count() const { return count_; }
    /// Whether the count has reached or passed the target (0 when there is none), even before `onComplete` is told.
    bool completed() const;

    /// Starts again from `count`, also after completion. Throws for a disposed timer.
    void restart(int count);
    void dispose();

    static void background();
    static void foreground();
    /// Stops every timer for good, when the player is logged out.
    static void disposeAll();

    Signal<> onChange;
    /// A timer only stops at its target once this has a callback.
    Signal<> onComplete;

private:
    void joinTimekeeper();
    void leaveTimekeeper();
    void turnTowardsTarget();
    void onTick(int seconds);
    void deliverChange() { onChange.execute(); }
    void deliverCompletion() { onComplete.execute(); }

    int count_;
    int direction_ = COUNT_UP;
    int target_ = 0;
    bool hasTarget_ = false;
    bool hasFixedDirection_ = false;
    bool disposed_ = false;
};

}  // namespace kernel

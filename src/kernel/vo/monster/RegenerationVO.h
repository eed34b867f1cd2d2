#pragma once

#include <cstdint>

#include "kernel/Signal.h"

namespace kernel {

class TimerVO;

/// A monster's health coming back second by second, on a countdown to full health.
class RegenerationVO final : public virtual Object {
public:
    /// `fullSeconds` is how long the way from 0 to `max` takes, unsigned as the server sends it.
    void setup(double max, std::uint32_t fullSeconds, double start);
    void updateStart(double start);
    void updateMax(double max);
    /// Takes the server's correction of the time to full health, even while paused.
    void updateDelta(int secondsToMax);

    /// Keeps the health where it is for the length of a fight.
    void pause();
    void resume();

    /// The health regained since the start value was set.
    double regenerated() const { return regenerated_; }
    /// Null unless health is coming back.
    TimerVO* timer() const { return timer_; }
    /// The seconds to full health; without a countdown, those of a whole regeneration, at most what a timer counts.
    int timeToMax() const;
    /// The seconds to full health; without a countdown, 0.
    int secondsLeft() const;

    Signal<> onChange;
    Signal<> onComplete;

private:
    double healthPerSecond() const { return max_ / fullSeconds_; }
    void updateCountdown();
    void countDownFrom(int seconds);
    void stopCountdown();
    void step();
    void complete();

    double max_ = 0;
    double start_ = 0;
    double regenerated_ = 0;
    std::uint32_t fullSeconds_ = 0;
    int lastCount_ = 0;
    bool paused_ = false;
    Ref<TimerVO> timer_;
};

}  // namespace kernel

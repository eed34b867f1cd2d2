/*
 * Turns a countdown in whole seconds into regained health. The start, the maximum and the full
 * duration decide how long it runs, and its steps add health for the seconds that have passed.
 */
#include "kernel/vo/monster/RegenerationVO.h"

#include <cmath>

#include "kernel/time/TimerVO.h"

namespace kernel {

void RegenerationVO::setup(double max, std::uint32_t fullSeconds, double start) {
    max_ = max;
    fullSeconds_ = fullSeconds;
    stopCountdown();
    updateStart(start);
}

void RegenerationVO::updateStart(double start) {
    start_ = start;
    // The gain is counted from the start value, so keeping it would add it twice.
    regenerated_ = 0;
    updateCountdown();
}

void RegenerationVO::updateMax(double max) {
    max_ = max;
    // While paused the new maximum is only stored; `resume()` computes the countdown from it.
    if (!paused_) updateCountdown();
}

void RegenerationVO::updateDelta(int secondsToMax) {
    // A timer that starts on its target would count upwards.
    countDownFrom(std::max(secondsToMax, 1));
}

void RegenerationVO::pause() {
    if (paused_) return;
    paused_ = true;
    stopCountdown();
}

void RegenerationVO::resume() {
    if (!paused_) return;
    paused_ = false;
    stopCountdown();
    updateCountdown();
}

int RegenerationVO::timeToMax() const {
    return timer_ ? secondsLeft() : TimerVO::countable(fullSeconds_);
}

int RegenerationVO::secondsLeft() const {
    return timer_ ? std::max(timer_->count(), 0) : 0;
}

void RegenerationVO::updateCountdown() {
    // The negated comparison also stops the countdown when a value is NaN.
    if (!(start_ < max_) || fullSeconds_ == 0) {
        stopCountdown();
    } else if (timer_ || !paused_) {
        // From 50 to 200 with 600 seconds for the whole way: 150 / 200 * 600 = 450 seconds. A
        // started second counts as a full one.
        countDownFrom(TimerVO::countable(std::ceil((max_ - start_) / max_ * fullSeconds_)));
    }
}

void RegenerationVO::countDownFrom(int seconds) {
    lastCount_ = seconds;
    if (timer_) {
        timer_->restart(seconds);
        return;
    }
    timer_ = TimerVO::countdown(seconds);
    timer_->onChange.add(bind(this, &RegenerationVO::step));
    timer_->onComplete.add(bind(this, &RegenerationVO::complete));
}

void RegenerationVO::stopCountdown() {
    if (timer_) timer_->dispose();
    timer_ = nullptr;
}

void RegenerationVO::step() {
    const int count = secondsLeft();
    // Uses the difference of the counts, so a skipped tick is made up: 450 to 447 at 200 / 600 per
    // second adds 1.
    if (fullSeconds_ > 0) regenerated_ += healthPerSecond() * (lastCount_ - count);
    lastCount_ = count;
    if (start_ + regenerated_ > max_) regenerated_ = max_ - start_;
    onChange.execute();
}

void RegenerationVO::complete() {
    // Held so that the check at the end can tell whether a listener has replaced the timer, as
    // `setup()` may.
    const Ref<TimerVO> completed = timer_;
    step();
    const double missing = max_ - (start_ + regenerated_);
    // Fills a remainder smaller than one second's gain; a larger gap, as after a shortened
    // countdown, stays.
    if (missing > 0 && missing < healthPerSecond()) regenerated_ = max_ - start_;
    onComplete.execute();
    if (timer_ == completed) stopCountdown();
}

}  // namespace kernel

/*
 * Counts whole seconds for many timers on one shared timekeeper, made when a timer first joins and
 * released when the last listener is disposed. A tick moves the count at once, while the signals
 * are posted to the next frame. On reaching its target, a timer with a completion listener leaves
 * the timekeeper, and a restart lets it join again.
 */
#include "kernel/time/TimerVO.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "kernel/time/Timekeeper.h"
#include "platform/display/FrameScheduler.h"

namespace kernel {
namespace {

Ref<Timekeeper> timekeeper;  // Exists only while some timer needs it.
// Kept apart from the timekeeper, which may not exist when the application changes state.
bool inForeground = true;

const core::OnReset forgetTimekeeper([] {
    timekeeper.reset();
    inForeground = true;
});

void releaseTimekeeper() {
    if (timekeeper) timekeeper->destroy();
    timekeeper.reset();
}

void postToNextFrame(const Callback<>& delivery) {
    display::FrameScheduler::instance().delayCall(delivery);
}

}  // namespace

TimerVO::TimerVO(int start) : count_(start) {
    turnTowardsTarget();
    joinTimekeeper();
}

// The limit is applied before the conversion: 4294967295 becomes 2147483647.
int TimerVO::countable(double seconds) {
    return numbers::toInt32(std::min(seconds, static_cast<double>(std::numeric_limits<int>::max())));
}

Ref<TimerVO> TimerVO::countdown(int seconds) {
    return make<TimerVO>(seconds)->setTarget(0);
}

TimerVO& TimerVO::setTarget(int target) {
    target_ = target;
    hasTarget_ = true;
    hasFixedDirection_ = false;
    turnTowardsTarget();
    return *this;
}

TimerVO& TimerVO::setCountDirection(int direction) {
    if (hasTarget_) return *this;
    direction_ = direction < 0 ? COUNT_DOWN : COUNT_UP;
    hasFixedDirection_ = true;
    return *this;
}

// Compares by direction rather than for equality, because a catch-up step can jump past the
// target: 3 counting down over 10 seconds gives -7, which is complete.
bool TimerVO::completed() const {
    return direction_ == COUNT_UP ? count_ >= target_ : count_ <= target_;
}

void TimerVO::restart(int count) {
    if (disposed_) throw std::logic_error("TimerVO already disposed!");
    // Has to be read before the count changes, or it would judge the new count.
    const bool hadCompleted = hasTarget_ && completed();
    count_ = count;
    turnTowardsTarget();
    if (hadCompleted) joinTimekeeper();
}

void TimerVO::dispose() {
    // Leaving first keeps this timer out of the callback count below, which decides whether the
    // timekeeper is still needed.
    leaveTimekeeper();
    onChange.dispose();
    onComplete.dispose();
    if (std::exchange(disposed_, true)) return;
    if (timekeeper && timekeeper->onChange.numCallbacks() == 0) releaseTimekeeper();
}

void TimerVO::background() {
    inForeground = false;
    if (timekeeper) timekeeper->background();
}

void TimerVO::foreground() {
    inForeground = true;
    if (timekeeper) timekeeper->foreground();
}

void TimerVO::disposeAll() {
    releaseTimekeeper();
}

void TimerVO::joinTimekeeper() {
    if (!timekeeper) {
        timekeeper = make<Timekeeper>();
        // A new timekeeper starts running by itself, so one made in the background is put to sleep
        // here.
        if (!inForeground) timekeeper->background();
    }
    timekeeper->onChange.add(bind(this, &TimerVO::onTick));
}

void TimerVO::leaveTimekeeper() {
    if (timekeeper) timekeeper->onChange.remove(bind(this, &TimerVO::onTick));
}

void TimerVO::turnTowardsTarget() {
    if (!hasFixedDirection_) direction_ = target_ < count_ ? COUNT_DOWN : COUNT_UP;
}

void TimerVO::onTick(int seconds) {
    // A change of the timekeeper's value by less than half a second rounds to 0.
    if (seconds == 0) return;
    // Worked out in double, since an int could overflow on the way.
    count_ = numbers::toInt32(count_ + static_cast<double>(direction_) * seconds);
    if (onChange.numCallbacks() > 0) postToNextFrame(bind(this, &TimerVO::deliverChange));
    if (!hasTarget_ || !completed() || onComplete.numCallbacks() == 0) return;
    // Leaving now keeps a further tick from posting the completion again before the frame comes.
    leaveTimekeeper();
    postToNextFrame(bind(this, &TimerVO::deliverCompletion));
}

}  // namespace kernel

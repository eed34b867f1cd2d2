#include "kernel/time/CountdownClockVO.h"

#include "kernel/time/ClockUtils.h"
#include "kernel/time/TimerVO.h"

namespace kernel {

CountdownClockVO::CountdownClockVO(int visibleEntities, TimerVO& timer)
    : timer_(timer), visibleEntities_(std::clamp(visibleEntities, 1, 3)), leading_(timer.count() < 0 ? "-" : "") {
    timer.setTarget(0);
    timer.onChange.add(bind(this, &CountdownClockVO::onTimerChanged));
    timer.onComplete.add(bind(this, &CountdownClockVO::onTimerCompleted));
    readTimer();
}

const std::string& CountdownClockVO::expression() {
    if (needsUpdate_) expression_ = leading_ + ClockUtils::createTimeString(visibleEntities_, shownSeconds_);
    needsUpdate_ = false;
    return expression_;
}

int CountdownClockVO::count() const {
    return timer_ ? timer_->count() : 0;
}

void CountdownClockVO::restart(int count) {
    if (!timer_) return;
    timer_->restart(count);
    readTimer();
    needsUpdate_ = true;
}

void CountdownClockVO::dispose(bool withTimer) {
    if (!timer_) return;
    timer_->onChange.remove(bind(this, &CountdownClockVO::onTimerChanged));
    timer_->onComplete.remove(bind(this, &CountdownClockVO::onTimerCompleted));
    if (withTimer) timer_->dispose();
    timer_.reset();
    onChange.dispose();
    onComplete.dispose();
}

/// Returns whether the time to show has changed.
bool CountdownClockVO::readTimer() {
    const int seconds = std::abs(count());
    return std::exchange(shownSeconds_, seconds) != seconds;
}

void CountdownClockVO::onTimerChanged() {
    if (!readTimer()) return;
    needsUpdate_ = true;
    onChange.execute();
}

void CountdownClockVO::onTimerCompleted() {
    onComplete.execute();
    dispose();
}

}  // namespace kernel

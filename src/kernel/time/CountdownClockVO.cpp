/*
 * Turns the ticks of a timer into a cached text. A change of the timer refreshes the five units,
 * marks the text as stale and tells the listeners; the text itself is rebuilt when it is next
 * read. Listening for completion also matters to the timer, which stops at its target only when
 * somebody does.
 */
#include "kernel/time/CountdownClockVO.h"

#include "kernel/time/ClockUtils.h"
#include "kernel/time/TimerVO.h"

namespace kernel {

// The sign is taken from the timer's count here, before the first reading, because the units are
// later computed from the absolute count.
CountdownClockVO::CountdownClockVO(int visibleEntities, TimerVO& timer)
    : timer_(timer),
      visibleEntities_(std::clamp(visibleEntities, 1, 3)),
      leading_(timer.count() < 0 ? "-" : ""),
      weeks(make<ClockEntityVO>(*make<ClockWeekConverterLO>(visibleEntities_), "W")),
      days(make<ClockEntityVO>(*make<ClockDayConverterLO>(visibleEntities_), "D")),
      hours(make<ClockEntityVO>(*make<ClockHourConverterLO>(visibleEntities_), "H")),
      minutes(make<ClockEntityVO>(*make<ClockMinuteConverterLO>(visibleEntities_), "M")),
      seconds(make<ClockEntityVO>(*make<ClockSecondConverterLO>(visibleEntities_), "S")) {
    timer.setTarget(0);
    timer.onChange.add(bind(this, &CountdownClockVO::onTimerChanged));
    timer.onComplete.add(bind(this, &CountdownClockVO::onTimerCompleted));
    // Fills the units at once, so that the text is right before the first tick.
    readTimer();
}

const std::string& CountdownClockVO::expression() {
    if (!needsUpdate_) return expression_;
    std::string letters;
    std::vector<int> values;
    for (const Ref<ClockEntityVO>& unit : units()) {
        if (unit->isVisible()) letters += unit->addCount(values);
    }
    expression_ = leading_ + ClockUtils::timeText(letters, values);
    needsUpdate_ = false;
    return expression_;
}

int CountdownClockVO::count() const {
    return timer_ ? timer_->count() : 0;
}

// Marks the text as stale without running onChange, so the caller has to read the new text itself.
void CountdownClockVO::restart(int count) {
    if (!timer_) return;
    timer_->restart(count);
    readTimer();
    needsUpdate_ = true;
}

void CountdownClockVO::dispose(bool withTimer) {
    // The missing timer marks a disposed clock, which makes a repeated call harmless.
    if (!timer_) return;
    timer_->onChange.remove(bind(this, &CountdownClockVO::onTimerChanged));
    timer_->onComplete.remove(bind(this, &CountdownClockVO::onTimerCompleted));
    if (withTimer) timer_->dispose();
    timer_.reset();
    for (const Ref<ClockEntityVO>& unit : units()) unit->dispose();
    onChange.dispose();
    onComplete.dispose();
}

bool CountdownClockVO::readTimer() {
    const int total = std::abs(count());
    bool changed = false;
    // updateValue stands on the left of the || so that it runs for all units even after one has
    // changed.
    for (const Ref<ClockEntityVO>& unit : units()) changed = unit->updateValue(total) || changed;
    return changed;
}

void CountdownClockVO::onTimerChanged() {
    if (!readTimer()) return;
    needsUpdate_ = true;
    onChange.execute();
}

void CountdownClockVO::onTimerCompleted() {
    // The listeners must run first, since dispose drops them. A listener that restarts the clock
    // does not keep it: it is disposed right afterwards.
    onComplete.execute();
    dispose();
}

}  // namespace kernel

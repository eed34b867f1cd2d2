#pragma once

#include <string>

#include "kernel/Signal.h"
#include "kernel/time/ClockEntityVO.h"

namespace kernel {

class TimerVO;

/// Keeps the text of a remaining time up to date over a running timer, whose target it sets to 0. When the timer
/// completes the clock disposes itself, but not the timer.
class CountdownClockVO final : public virtual Object {
public:
    /// `visibleEntities`, the number of units to show, is held between 1 and 3.
    CountdownClockVO(int visibleEntities, TimerVO& timer);

    /// The current text, which is only built when it is read.
    const std::string& expression();
    /// The timer's count; 0 once the clock is disposed.
    int count() const;

    void restart(int count);
    void dispose(bool withTimer = false);

    Signal<> onChange;
    Signal<> onComplete;

private:
    /// Returns whether any unit's value or visibility has changed.
    bool readTimer();
    std::vector<Ref<ClockEntityVO>> units() const { return {weeks, days, hours, minutes, seconds}; }
    void onTimerChanged();
    void onTimerCompleted();

    Ref<TimerVO> timer_;
    int visibleEntities_;
    std::string leading_;

public:
    /// The five units, largest first.
    Ref<ClockEntityVO> weeks, days, hours, minutes, seconds;

private:
    std::string expression_;
    bool needsUpdate_ = true;
};

}  // namespace kernel

#pragma once

#include <string>

#include "kernel/Signal.h"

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
    bool readTimer();
    void onTimerChanged();
    void onTimerCompleted();

    Ref<TimerVO> timer_;
    int visibleEntities_;
    std::string leading_;
    int shownSeconds_ = 0;
    std::string expression_;
    bool needsUpdate_ = true;
};

}  // namespace kernel

#pragma once

#include <optional>

#include "kernel/Signal.h"
#include "platform/runtime/EventLoop.h"

namespace kernel {

/// A source of ticks, by default one for each second of real time. It sleeps in the background and on return makes
/// up for the whole seconds that passed in a single step, measured on the device's boot-time clock: the date that the
/// player may move meanwhile plays no part, and the device's sleep counts.
class Timekeeper final : public virtual Object {
public:
    static constexpr int SECOND_MS = 1000;

    Timekeeper();

    /// In milliseconds.
    double value() const { return time_; }
    void setValue(double time);
    /// Makes the value the wall-clock time, silently.
    void setRealTimeValue();

    /// What one tick adds to the value.
    double tickDuration() const { return tickDuration_; }
    void setTickDuration(double duration) { tickDuration_ = duration; }
    /// The real time that makes one tick.
    int tickFrequency() const { return tickFrequency_; }
    void setTickFrequency(int frequency) { tickFrequency_ = frequency; }
    void setRealTimeTick();

    /// Real time that passes while the keeper is not ticking is lost.
    bool isTicking() const { return isTicking_; }
    void startTicking() { isTicking_ = true; }
    void stopTicking() { isTicking_ = false; }

    void background();
    void foreground();
    void destroy();

    /// The whole seconds by which the value has changed.
    Signal<int> onChange;

private:
    void startRegulator();
    void regulate();

    double time_ = 0;
    bool isTicking_ = true;
    int tickFrequency_ = SECOND_MS;
    double tickDuration_ = SECOND_MS;
    runtime::Timer regulator_;
    std::int64_t accumulated_ = 0;
    std::int64_t lastReading_ = 0;
    /// A reading of the boot-time clock, in milliseconds.
    std::optional<std::int64_t> inBackgroundSince_;
};

}  // namespace kernel

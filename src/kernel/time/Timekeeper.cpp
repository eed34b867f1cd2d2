#include "kernel/time/Timekeeper.h"

#include "platform/core/numbers.h"

namespace kernel {
namespace {

constexpr double REGULATOR_PERIOD_MS = 50;

/// A year: more than any wait of the game, and far from overflowing a count.
constexpr std::int64_t LONGEST_ABSENCE_MS = 365LL * 24 * 3600 * Timekeeper::SECOND_MS;

std::int64_t readClock() {
    return numbers::toInt64(runtime::now());
}

/// Goes on while the device sleeps, and the player cannot move it as they can move the date.
std::int64_t readBootClock() {
    return numbers::toInt64(runtime::bootTime());
}

}  // namespace

Timekeeper::Timekeeper() {
    startRegulator();
}

void Timekeeper::setValue(double time) {
    if (time == time_) return;
    const double difference = time - time_;
    time_ = time;
    onChange.execute(numbers::toInt32(numbers::round(difference / SECOND_MS)));
}

void Timekeeper::setRealTimeValue() {
    time_ = static_cast<double>(runtime::wallTime());
}

void Timekeeper::setRealTimeTick() {
    tickFrequency_ = SECOND_MS;
    tickDuration_ = SECOND_MS;
}

void Timekeeper::background() {
    if (!inBackgroundSince_) inBackgroundSince_ = readBootClock();
    regulator_.cancel();
}

void Timekeeper::foreground() {
    if (!inBackgroundSince_) return;
    const auto elapsed = std::clamp<std::int64_t>(readBootClock() - *inBackgroundSince_, 0, LONGEST_ABSENCE_MS);
    inBackgroundSince_.reset();
    accumulated_ = elapsed % SECOND_MS;
    setValue(time_ + static_cast<double>(elapsed - accumulated_));
    startRegulator();
}

void Timekeeper::destroy() {
    regulator_.cancel();
    onChange.dispose();
}

void Timekeeper::startRegulator() {
    lastReading_ = readClock();
    regulator_ = runtime::setInterval(bind(this, &Timekeeper::regulate), REGULATOR_PERIOD_MS);
}

// At most one tick a call, so that after a stall the missed ones follow one by one.
void Timekeeper::regulate() {
    const std::int64_t reading = readClock();
    accumulated_ += reading - lastReading_;
    lastReading_ = reading;
    if (accumulated_ < tickFrequency_) return;
    accumulated_ -= tickFrequency_;
    if (isTicking_) setValue(time_ + tickDuration_);
}

}  // namespace kernel

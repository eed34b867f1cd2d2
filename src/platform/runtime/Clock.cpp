/*
 * Supplies the program's time from one replaceable clock and converts between moments and the
 * local calendar. The free functions read through `clock()`, which picks the installed replacement
 * or else the system's clock at each call, so a change takes effect at the next reading. The
 * calendar conversions take their UTC offset from that same clock, so a replacement governs them
 * too.
 */
#include "platform/runtime/Clock.h"

#include <fmt/format.h>

#include <ctime>

namespace runtime {
namespace {

namespace chrono = std::chrono;

constexpr WallTime MS_PER_SECOND = 1000;

class SystemClock final : public Clock {
public:
    Duration elapsed() const override { return chrono::duration_cast<Duration>(chrono::steady_clock::now() - start_); }

    // The steady clock stops while the device sleeps; the boot-time clock goes on, and the player cannot set it.
    Duration sinceBoot() const override {
        timespec reading{};
        clock_gettime(CLOCK_BOOTTIME, &reading);
        return chrono::duration_cast<Duration>(chrono::seconds(reading.tv_sec) + chrono::nanoseconds(reading.tv_nsec));
    }

    WallTime wallTime() const override {
        return chrono::duration_cast<chrono::milliseconds>(chrono::system_clock::now().time_since_epoch()).count();
    }

    int utcOffsetAt(WallTime time) const override {
        const std::time_t seconds = time / MS_PER_SECOND;
        std::tm local{};
        localtime_r(&seconds, &local);
        return static_cast<int>(local.tm_gmtoff);
    }

private:
    // Set when `clock()` first runs, since that call builds the static instance; `elapsed` counts
    // from here.
    chrono::steady_clock::time_point start_ = chrono::steady_clock::now();
};

// Borrowed, not owned; null selects the system's clock.
const Clock* installed = nullptr;

WallTime offsetMsAt(WallTime time) {
    return clock().utcOffsetAt(time) * MS_PER_SECOND;
}

}  // namespace

const Clock& clock() {
    static const SystemClock system;
    return installed ? *installed : system;
}

void setClock(const Clock* replacement) {
    installed = replacement;
}

// Keeps the fraction: 1500 microseconds read as 1.5.
double now() {
    return chrono::duration<double, std::milli>(clock().elapsed()).count();
}

double bootTime() {
    return chrono::duration<double, std::milli>(clock().sinceBoot()).count();
}

WallTime wallTime() {
    return clock().wallTime();
}

int utcOffset() {
    return clock().utcOffsetAt(wallTime());
}

LocalTime LocalTime::at(WallTime time) {
    // Adding the offset first lets the UTC calendar types below yield local fields.
    const chrono::sys_time<chrono::milliseconds> shifted(chrono::milliseconds(time + offsetMsAt(time)));
    // `floor` rounds down even before 1970, so the time of day is never negative: -1 ms falls on
    // 31 December 1969 at 23:59:59.999.
    const auto midnight = chrono::floor<chrono::days>(shifted);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss timeOfDay(shifted - midnight);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = static_cast<int>(timeOfDay.hours().count()),
            .minute = static_cast<int>(timeOfDay.minutes().count()),
            .second = static_cast<int>(timeOfDay.seconds().count()),
            .millisecond = static_cast<int>(timeOfDay.subseconds().count())};
}

WallTime LocalTime::toWallTime() const {
    // Adding months to a year and month carries into the year: month 13 of 2024 gives January
    // 2025, and month 0 gives December 2023.
    const chrono::sys_days firstOfMonth((chrono::year(year) / chrono::January + chrono::months(month - 1)) / 1);
    // Days are added as a plain count, so day 0 is the last day of the month before.
    const auto moment = firstOfMonth + chrono::days(day - 1) + chrono::hours(hour) + chrono::minutes(minute) +
                        chrono::seconds(second) + chrono::milliseconds(millisecond);
    // The local fields read as though they were UTC. At two hours east, 12:00 is first guessed to
    // be 10:00 UTC, and the offset there gives the result.
    const WallTime asIfUtc = moment.time_since_epoch().count();
    // The offset depends on the answer where daylight saving begins or ends; a first guess is close enough to find it.
    return asIfUtc - offsetMsAt(asIfUtc - offsetMsAt(asIfUtc));
}

std::string LocalTime::toString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace runtime

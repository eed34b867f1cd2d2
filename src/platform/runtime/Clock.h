#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace runtime {

/// Milliseconds since the start of 1970, UTC.
using WallTime = std::int64_t;

/// The source of all time: timeouts, frames, tweens and the date. Tests install one that they advance by hand.
class Clock {
public:
    using Duration = std::chrono::microseconds;

    virtual ~Clock() = default;
    /// Since the start of the run; never goes back. It may stand still while the device sleeps.
    virtual Duration elapsed() const = 0;
    /// Since the device started, its sleep included. Nobody can set it, so it measures time spent away: the date may
    /// be moved either way meanwhile.
    virtual Duration sinceBoot() const = 0;
    /// The date, as the player has set it.
    virtual WallTime wallTime() const = 0;
    /// Seconds east of Greenwich at that moment.
    virtual int utcOffsetAt(WallTime time) const = 0;
};

const Clock& clock();
/// The clock must outlive its use. Null puts the system's clock back.
void setClock(const Clock* replacement);

/// Milliseconds since the start of the run.
double now();
/// Milliseconds since the device started, its sleep included.
double bootTime();
WallTime wallTime();
/// Seconds east of Greenwich, now.
int utcOffset();

/// A moment on the local calendar. For arithmetic, change a field and call `toWallTime`: a value beyond its range runs
/// over into the next larger unit, so the 31st of April is the 1st of May.
struct LocalTime {
    static LocalTime at(WallTime time);
    static LocalTime current() { return at(wallTime()); }

    WallTime toWallTime() const;
    /// "2024-03-09 21:00:00"
    std::string toString() const;

    int year = 1970;
    int month = 1;  ///< 1 is January.
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

}  // namespace runtime

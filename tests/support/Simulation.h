#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/runtime/Clock.h"

namespace support {

/// Time passes only when `time` is moved, and then on all three readings; the date and the device's sleep can also be
/// moved on their own.
struct ManualClock final : runtime::Clock {
    Duration elapsed() const override { return time; }
    Duration sinceBoot() const override { return bootTimeAtStart + time; }
    runtime::WallTime wallTime() const override { return wallTimeAtStart + time.count() / 1000; }
    int utcOffsetAt(runtime::WallTime) const override { return utcOffset; }

    /// Sets the date without moving the timers, as a player does in the device's settings.
    void setWallTime(runtime::WallTime moment) { wallTimeAtStart += moment - wallTime(); }
    /// The device sleeps: the date and the time since the boot go on, the run's own time stands still.
    void sleep(Duration length) {
        bootTimeAtStart += length;
        wallTimeAtStart += std::chrono::duration_cast<std::chrono::milliseconds>(length).count();
    }

    Duration time{};
    /// Noon on Monday, the 15th of January 2024.
    runtime::WallTime wallTimeAtStart = 1'705'320'000'000;
    /// The device started some days before the run.
    Duration bootTimeAtStart = std::chrono::hours(100);
    int utcOffset = 0;
};

/// A run of the application under the caller's control: every static holder is reset, package and storage are empty
/// temporary folders, chance is seeded, the device speaks English, and time passes only when it is told to.
/// Tests get it through `Fixture`.
class Simulation {
public:
    static constexpr double DEFAULT_LIMIT_MS = 60'000;

    Simulation();
    virtual ~Simulation();

    /// Lets time pass, running every timer and every frame at its own moment. `advance(0)` runs what is due now,
    /// chains of immediate timeouts included. Transfers are polled but not waited for.
    void advance(double ms);
    /// Like `advance`, but with a single frame at the end: for waiting out minutes or hours.
    void skip(double ms);
    /// Lets time pass up to and including the next frames.
    void frames(int count = 1);

    /// Lets time pass until the condition holds, and returns false if it still does not after `limitMs`. The clock
    /// stands still while a transfer or an unzip is under way, however long it takes the machine, so the outcome does
    /// not depend on the machine's speed. Only a reply that a server of the test holds back (`HeldReplies`) lets time
    /// go on without it.
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition, double limitMs = DEFAULT_LIMIT_MS);
    /// Waits, without time passing, until no transfer or unzip is under way but replies that a server holds back.
    void finishTransfers();

    /// Ends the run and starts another with the same package, storage and date.
    void restart();

    /// Paths are relative to the root, as in "data/xml/level.xml".
    void writePackageFile(const std::string& path, std::string_view bytes) const;
    void writeStorageFile(const std::string& path, std::string_view bytes) const;
    /// Holds "package" and "storage"; anything else may be put beside them.
    const std::filesystem::path& tempFolder() const { return folder_; }

    ManualClock clock;
    /// Guards against a hang, not against slowness: a wait for a transfer or an unzip that goes this long in real time
    /// without news throws, naming what it waited for. No outcome depends on it.
    std::chrono::milliseconds hangLimit{60'000};
    /// Makes a run repeat itself exactly: before every turn of the loop each transfer under way is carried to its end
    /// while no time passes, so that every answer reaches the game at a moment set by the events alone, whatever the
    /// machine's load. A reply that a server of the test holds back does not hold the clock up.
    bool repeatable = false;
    /// What was given to `runtime::trace`, `runtime::warn` and the device's `openUrl`.
    std::vector<std::string> traces;
    std::vector<std::string> platformWarnings;
    std::vector<std::string> openedUrls;

private:
    using Duration = runtime::Clock::Duration;
    using RealTime = std::chrono::steady_clock::time_point;

    void boot();
    bool turn();
    void endTransfers();
    void runTo(Duration end, bool withFrames);
    void runDueWork();
    Duration nextStop(Duration end, bool withFrames) const;
    bool awaitTransfers(const std::function<bool()>& condition, RealTime deadline);
    void guardAgainstHang(const std::string& awaited, RealTime since) const;

    std::filesystem::path folder_;
    RealTime lastNews_;
};

}  // namespace support

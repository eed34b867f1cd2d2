#pragma once

#include <optional>

#include "platform/runtime/EventLoop.h"

namespace kernel {

/// When to try again something that failed on its way to a server or to the device's store, and when to stop trying.
/// Every such user gives its own schedule, so that none floods a server that is down or a link that has gone, and none
/// waits for longer than it can bear.
class Retry {
public:
    struct Schedule {
        /// The wait after the first failure.
        int firstWaitMs;
        /// Each further failure doubles the wait, up to this one. A schedule whose first wait is also its longest waits
        /// alike after every failure.
        int longestWaitMs;
        /// The failures in a row after which nothing is tried again. Without it, trying never ends.
        std::optional<int> giveUpAfter = std::nullopt;
    };

    explicit Retry(const Schedule& schedule) : schedule_(schedule), waitMs_(schedule.firstWaitMs) {}

    /// Counts a failure, and returns whether another attempt may follow it.
    bool failed();
    /// Calls `again` after the next wait, which makes the wait after it longer. Counts nothing.
    void later(const Callback<>& again);
    /// The whole round after a failure: counts it, and calls `again` after the next wait and returns true, or, once the
    /// last attempt allowed has failed, returns false with nothing called.
    bool scheduleAgain(const Callback<>& again);

    /// Something got through: the failures in a row and the waits start again from nothing.
    void succeeded();
    /// The waits start again from the first, as when the way to the server is known to be open again. The failures
    /// stay counted.
    void restartWaits() { waitMs_ = schedule_.firstWaitMs; }

    /// The wait that `later` will give.
    int nextWaitMs() const { return waitMs_; }
    /// Failures since the last success.
    int failures() const { return failures_; }
    /// Whether the failures have reached the limit.
    bool gaveUp() const { return schedule_.giveUpAfter && failures_ >= *schedule_.giveUpAfter; }
    /// Whether the call that was scheduled last is still waiting.
    bool pending() const { return timer_.pending(); }
    /// Cancels the call that was scheduled last.
    void cancel() { timer_.cancel(); }

private:
    Schedule schedule_;
    int waitMs_;
    int failures_ = 0;
    runtime::Timer timer_;
};

}  // namespace kernel

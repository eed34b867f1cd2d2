/*
 * Checks how long a retry waits after each failure and when it gives up. A helper plays a caller
 * whose attempts all fail at once, measures each wait on the simulated clock and returns the row,
 * which the tests compare with the expected one. Further tests reset the waits, the failure count
 * or both between rows, and cancel a scheduled attempt.
 */
#include "kernel/utils/Retry.h"
#include "support/Fixture.h"

namespace kernel {
namespace {

class RetryTest : public support::Fixture {
protected:
    /// Fails at once every attempt that `retry` calls for, until it gives up or `most` failures have been counted, and
    /// returns the waits between each failure and the attempt after it.
    std::vector<double> waitsUntilGivenUp(Retry& retry, int most) {
        std::vector<double> waits;
        for (int failure = 0; failure < most; ++failure) {
            const double failedAt = runtime::now();
            // Stays empty until the attempt is made, which tells a missing attempt from one made
            // at time 0.
            std::optional<double> triedAt;
            // Scheduling counts as reporting a failure. A false result means that the limit is
            // reached and no attempt will follow, so that failure adds no wait.
            if (!retry.scheduleAgain(unowned([&] { triedAt = runtime::now(); }))) break;
            skip(LONGER_THAN_ANY_WAIT);
            if (!triedAt) {
                ADD_FAILURE() << "no attempt after failure " << failure + 1;
                break;
            }
            waits.push_back(*triedAt - failedAt);
        }
        return waits;
    }

    // Has to exceed the longest wait of any schedule used here, 64,000 ms, or an attempt would be
    // reported as missing.
    static constexpr double LONGER_THAN_ANY_WAIT = 100'000;
};

std::vector<double> doublingFrom250(std::size_t count) {
    std::vector<double> waits;
    // Eight doublings lead from 250 to 64,000, so the ninth wait is the first at the ceiling and
    // later ones repeat it.
    for (double wait = 250; waits.size() < count; wait = std::min(wait * 2, 64'000.0)) waits.push_back(wait);
    return waits;
}

TEST_F(RetryTest, EachScheduleGivesItsWholeRowOfWaitsAndEndsAtItsLimit) {
    // Beyond every limit below, and long enough to see a ceiling held.
    constexpr int MOST_FAILURES = 30;
    struct Case {
        const char* name;
        Retry::Schedule schedule;
        std::vector<double> waits;
    };
    // A limit of n failures gives n - 1 waits: nine for the limit of 10, and 25 for the limit of
    // 26. Without a limit, the row ends at MOST_FAILURES.
    const Case cases[] = {
        {"doubling up to a ceiling, never given up",
         {.firstWaitMs = 250, .longestWaitMs = 64'000},
         doublingFrom250(MOST_FAILURES)},
        {"doubling, given up at the tenth failure",
         {.firstWaitMs = 250, .longestWaitMs = 64'000, .giveUpAfter = 10},
         doublingFrom250(9)},
        {"always alike, given up at the 26th failure",
         {.firstWaitMs = 1'234, .longestWaitMs = 1'234, .giveUpAfter = 26},
         std::vector<double>(25, 1'234)},
    };
    for (const Case& row : cases) {
        Retry retry(row.schedule);
        EXPECT_EQ(waitsUntilGivenUp(retry, MOST_FAILURES), row.waits) << row.name;
        EXPECT_EQ(retry.gaveUp(), row.schedule.giveUpAfter.has_value()) << row.name;
        if (row.schedule.giveUpAfter) EXPECT_EQ(retry.failures(), *row.schedule.giveUpAfter) << row.name;
    }
}

TEST_F(RetryTest, ASuccessStartsWaitsAndLimitAgainButAnOpenWayOnlyTheWaits) {
    constexpr Retry::Schedule SCHEDULE{.firstWaitMs = 250, .longestWaitMs = 64'000, .giveUpAfter = 4};
    Retry retry(SCHEDULE);
    EXPECT_EQ(waitsUntilGivenUp(retry, 2), (std::vector<double>{250, 500}));

    // The next wait is 250 again, but both failures still count. The third failure therefore gets
    // one more attempt and the fourth gives up, which leaves a row of one.
    retry.restartWaits();
    EXPECT_EQ(retry.failures(), 2);
    EXPECT_EQ(waitsUntilGivenUp(retry, 4), (std::vector<double>{250}));
    EXPECT_TRUE(retry.gaveUp());

    // A success clears the count as well, so the full row of three waits fits before the fourth
    // failure.
    retry.succeeded();
    EXPECT_FALSE(retry.gaveUp());
    EXPECT_EQ(waitsUntilGivenUp(retry, 4), (std::vector<double>{250, 500, 1'000}));
}

TEST_F(RetryTest, ACancelledAttemptIsNotMade) {
    Retry retry({.firstWaitMs = 250, .longestWaitMs = 250});
    bool tried = false;
    ASSERT_TRUE(retry.scheduleAgain(unowned([&] { tried = true; })));
    EXPECT_TRUE(retry.pending());

    retry.cancel();
    // Goes well past the wait of 250 ms, so an attempt that was still scheduled would have run by
    // now.
    skip(1'000);
    EXPECT_FALSE(tried);
    EXPECT_FALSE(retry.pending());
}

}  // namespace
}  // namespace kernel

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

#include "devserver/RawConnection.h"
#include "devserver/RequestGate.h"

using devserver::Connection;
using devserver::RequestGate;
using testing::StartsWith;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto HOST = "127.0.0.1";
/// Short, so that a test of it is quick, and still far longer than a test needs to open and write to a connection.
constexpr std::chrono::milliseconds DEADLINE = 500ms;
/// Far more than the gate needs to do anything that a test waits for.
constexpr auto PATIENCE = 10s;
constexpr auto WHOLE_REQUEST = "GET /content/latest/latest.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

RequestGate::Limits limits(std::size_t waiting = 256) {
    return {.head = 1 << 10, .body = 1 << 10, .deadline = DEADLINE, .waiting = waiting};
}

/// When the gate hands on each request, for the test's thread to wait for.
class HandedOn {
public:
    RequestGate::Handler handler() {
        return [this](Connection connection) {
            const std::scoped_lock lock(mutex_);
            connections_.push_back(std::move(connection));
            times_.push_back(Clock::now());
            changed_.notify_all();
        };
    }

    /// When the first request was handed on. None: no request was, within the patience.
    std::optional<Clock::time_point> first() {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, PATIENCE, [this] { return !times_.empty(); })) return std::nullopt;
        return times_.front();
    }

    std::size_t count() {
        const std::scoped_lock lock(mutex_);
        return times_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Connection> connections_;
    std::vector<Clock::time_point> times_;
};

TEST(RequestGateTest, ARequestUnfinishedAtTheDeadlineIsAnswered408AndASilentCallerIsClosed) {
    HandedOn handedOn;
    const RequestGate gate(HOST, 0, limits(), handedOn.handler());
    const Clock::time_point opened = Clock::now();
    RawConnection silent(gate.port());
    // The deadline covers the body that the head announces as well as the head.
    const std::vector<std::string> unfinished = {
        "GET /content/latest/latest.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n",
        "POST /api/UserService/setName.proto HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc"};
    std::vector<RawConnection> callers;
    for (const std::string& request : unfinished) callers.emplace_back(gate.port()).send(request);

    for (std::size_t index = 0; index < callers.size(); ++index) {
        EXPECT_THAT(callers[index].replyBy(Clock::now() + PATIENCE), StartsWith("HTTP/1.1 408 ")) << unfinished[index];
        EXPECT_GE(Clock::now() - opened, DEADLINE) << unfinished[index];
        EXPECT_TRUE(callers[index].closedBy(Clock::now() + PATIENCE)) << unfinished[index];
    }
    EXPECT_EQ(silent.replyBy(Clock::now() + PATIENCE), "");
    EXPECT_TRUE(silent.closedBy(Clock::now()));
    EXPECT_EQ(handedOn.count(), 0u);
}

TEST(RequestGateTest, ACallerPastTheWaitingLimitIsTakenOnlyOnceOneOfThoseWaitingHasLeft) {
    constexpr std::size_t WAITING = 3;
    HandedOn handedOn;
    const RequestGate gate(HOST, 0, limits(WAITING), handedOn.handler());
    const Clock::time_point opened = Clock::now();
    std::vector<RawConnection> silent;
    for (std::size_t index = 0; index < WAITING; ++index) silent.emplace_back(gate.port());
    RawConnection next(gate.port());
    next.send(WHOLE_REQUEST);

    // Its whole request waits in the system's queue until the silent callers are cut off at their deadline.
    const std::optional<Clock::time_point> handed = handedOn.first();
    ASSERT_TRUE(handed);
    EXPECT_GE(*handed - opened, DEADLINE);
    for (RawConnection& caller : silent) EXPECT_TRUE(caller.closedBy(Clock::now() + PATIENCE));
}

/// Makes a gate with a single descriptor left to the process, which its socket takes. Ends the process with status
/// 1 and the gate's message if it throws, with 0 if it does not.
void openGateWithOneDescriptorLeft() {
    // Should the gate neither throw nor end, this ends the test.
    alarm(PATIENCE.count());
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    descriptors.rlim_cur = static_cast<rlim_t>(lowestFree) + 1;
    setrlimit(RLIMIT_NOFILE, &descriptors);
    try {
        const RequestGate gate(HOST, 0, limits(), [](Connection) {});
    } catch (const std::runtime_error& error) {
        std::fputs(error.what(), stderr);
        _exit(1);
    }
    _exit(0);
}

TEST(RequestGateTest, AGateThatCannotMakeItsStopEventSaysSoRatherThanHangingAtItsEnd) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "The sanitizers check memory through descriptors of their own, of which this test leaves none.";
#endif
#endif
    EXPECT_EXIT(openGateWithOneDescriptorLeft(), testing::ExitedWithCode(1),
                "Cannot make the event that stops the gate");
}

}  // namespace

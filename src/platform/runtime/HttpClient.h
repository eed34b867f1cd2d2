#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/loop.h"

namespace runtime {

class Load;
struct LoadFailure;

/// Moves the bytes of all running loads, without blocking the loop, and keeps the cookie jar. Only `Load` uses it.
class HttpClient final : public loop::Source {
public:
    static HttpClient& instance();

    HttpClient();
    ~HttpClient() override;

    void begin(Load& load);
    void abort(Load& load);

    bool poll() override;
    bool busy() const override { return !transfers_.empty(); }

    /// Moves the bytes of the running transfers without telling anybody, and returns whether every one of them has
    /// ended. The next poll reports all that happened meanwhile, in the order in which the loads began. For a driver
    /// of the loop that wants each answer to reach the game at a moment that does not depend on the machine's speed.
    bool moveQuietly();

    /// Moves the running transfers and reports what they bring, as the loop's polls do, until none is left or `limit`
    /// has passed in real time. For an end of the program that cannot wait for the loop, so that what is on its way to
    /// a server, and what a queue sends after it, still leaves.
    void deliverRunning(std::chrono::milliseconds limit);

    /// A transfer that has not ended yet.
    struct Unfinished {
        std::string url;
        /// The port of this end of the connection, 0 until the connection is made.
        int localPort = 0;
    };
    /// The transfers that have not ended, in the order in which their loads began. For such a driver, to tell a reply
    /// that is on its way from one that a server holds back on purpose.
    std::vector<Unfinished> unfinished() const;

private:
    struct Session;
    struct Transfer;

    void perform();
    bool report(Transfer& transfer);
    static void countWatchedTime(Transfer& transfer, bool progressed);
    void finish(Transfer& transfer);
    static std::optional<LoadFailure> failureOf(Transfer& transfer);

    std::unique_ptr<Session> session_;
    std::vector<std::shared_ptr<Transfer>> transfers_;
};

}  // namespace runtime

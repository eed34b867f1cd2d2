#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace support {

class MessageRecorder;
class TestServer;

/// Watches the client for the notice of an automatic logout, and fails the test at once on each logout that the test
/// did not ask for, naming the last game call that the server received. The client sends its game calls one at a
/// time, and the next only once the reply to the one before has been handled, so a logout over a reply is named by
/// its call; one over the content, the storage or the log names the call before it, and its notice says the rest.
///
///     server.injectFault(Fault::error(domain::INVALID_SESSION), "UserService/bootstrap");
///     game.logouts.expect("UserService/bootstrap");
class LogoutWatch {
public:
    /// One notice, after the call of that name ("UserService/bootstrap"), or "" before any game call.
    struct Logout {
        std::string call;
        std::string reason;
        std::string message;
    };

    explicit LogoutWatch(const TestServer& server) : server_(server) {}
    LogoutWatch(const LogoutWatch&) = delete;
    ~LogoutWatch();

    /// Watches the client that is about to start; each start of the client, a restart's too, needs it again.
    void watchClient();

    /// The next logout is to come after the call of that name ("UserService/bootstrap"), or after any call when it is
    /// empty. Each expectation is met by one logout, in order.
    void expect(std::string call = {});
    /// From now on logouts may come, any number of them, or none, until `allow(false)`: for faults that may end
    /// either way.
    void allow(bool allowed = true) { allowed_ = allowed; }

    /// Fails the test for each expected logout that has not come.
    void checkExpected() const;
    /// Every notice so far. The several notices that one fault may raise before the next game call are one logout.
    const std::vector<Logout>& seen() const { return seen_; }

private:
    void onNotice(Logout logout, std::size_t callsBefore);

    const TestServer& server_;
    Ref<MessageRecorder> recorder_;
    std::vector<std::string> expected_;
    std::size_t met_ = 0;
    bool allowed_ = false;
    std::vector<Logout> seen_;
    /// How many game calls the server had received at the last notice, in this start of the client.
    std::optional<std::size_t> lastLogoutAt_;
};

}  // namespace support

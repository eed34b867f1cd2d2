#pragma once

#include <functional>

namespace support {

/// The servers of a test can hold a reply back until the test lets it go, as a server that stalls would. Each one
/// tells here which replies it holds, by the port of the client's end of the connection, so that a run waits for every
/// other reply until it has come, however long that takes the machine. Servers add themselves when they start and
/// remove themselves before they end, on the test's thread.
class HeldReplies {
public:
    using Holds = std::function<bool(int clientPort)>;

    static void add(const void* server, Holds holds);
    static void remove(const void* server);
    /// Whether a server holds back the reply to the connection from that port on purpose.
    static bool held(int clientPort);
};

}  // namespace support

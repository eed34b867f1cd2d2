#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace devserver {

/// One caller's connection, once its request has been read: the bytes received so far are read back first, then
/// what is still to come (a chunked body, say), until the request's deadline. Closes the connection when it ends.
class Connection {
public:
    using Clock = std::chrono::steady_clock;

    Connection(int socket, std::string received, Clock::time_point deadline);
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&&) = delete;
    ~Connection();

    /// As `recv`: -1 once the deadline has passed or the connection failed, 0 at its end.
    long read(char* into, std::size_t size);
    /// All of it or -1.
    long write(const char* from, std::size_t size);
    bool readable() const;
    bool writable() const;
    int socket() const { return socket_; }

private:
    int socket_;
    std::string received_;
    std::size_t readUpTo_ = 0;
    Clock::time_point deadline_;
};

/// Takes the connections on a loopback address and reads each one's request line and headers, and the body that
/// they announce, on a single thread of its own, so that callers who send slowly or not at all tie up no worker.
/// A connection whose request is not complete by the deadline, whose head is past the limit or whose length is not
/// one clear number is answered by the gate itself (408, 431 or 400) and closed. One request is taken from each
/// connection; `Handler` gets it, on the gate's thread, and must hand it on at once.
class RequestGate {
public:
    struct Limits {
        std::size_t head;
        /// A longer announced body is handed on as soon as its head is read, for the handler to refuse.
        std::size_t body;
        std::chrono::milliseconds deadline;
        /// The most connections that wait in the gate at once; further callers wait in the system's queue until some
        /// of these have been handed on or cut off.
        std::size_t waiting;
    };

    using Handler = std::function<void(Connection)>;

    /// Port 0 takes any free one. Throws when it cannot listen, or cannot make the event that stops its thread.
    RequestGate(const std::string& host, int port, const Limits& limits, Handler handler);
    ~RequestGate();

    int port() const { return port_; }

private:
    class Waiting;

    void run();

    int listening_ = -1;
    int wake_ = -1;
    int port_ = 0;
    Limits limits_;
    Handler handler_;
    std::thread thread_;
};

}  // namespace devserver

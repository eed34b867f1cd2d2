/*
 * Wraps one blocking TCP socket to the loopback address, so that a test can send any bytes and
 * watch how the server ends the connection. Reading goes through replyBy, which notes in closed_
 * whether it stopped because of the server or the deadline; closedBy relies on that note.
 */
#include "devserver/RawConnection.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

RawConnection::RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        close(socket_);
        throw std::runtime_error("Cannot connect to the dev server");
    }
}

RawConnection::RawConnection(RawConnection&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)), closed_(other.closed_) {}

RawConnection::~RawConnection() {
    if (socket_ >= 0) close(socket_);
}

bool RawConnection::send(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        // A call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error instead of a SIGPIPE that would kill the test.
        const ssize_t sent = ::send(socket_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        at += static_cast<std::size_t>(sent);
    }
    return true;
}

bool RawConnection::answeredWithin(std::chrono::milliseconds patience) const {
    pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
    return poll(&watched, 1, static_cast<int>(patience.count())) > 0;
}

void RawConnection::endSending() {
    // Ends only the sending half; replies can still be read.
    shutdown(socket_, SHUT_WR);
}

std::string RawConnection::replyBy(Clock::time_point deadline) {
    std::string reply;
    std::array<char, 4096> buffer{};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Less than a whole millisecond left is cut to 0 and counts as past the deadline.
        if (left <= std::chrono::milliseconds(0) || !answeredWithin(left)) return reply;
        const ssize_t received = recv(socket_, buffer.data(), buffer.size(), 0);
        if (received <= 0) {
            closed_ = true;
            return reply;
        }
        reply.append(buffer.data(), static_cast<std::size_t>(received));
    }
}

bool RawConnection::closedBy(Clock::time_point deadline) {
    // Drops whatever arrives. Once closed_ is set it stays so, and even a deadline already past
    // then gives true.
    replyBy(deadline);
    return closed_;
}

#include "devserver/RequestGate.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/core/text.h"

namespace devserver {
namespace {

using Clock = Connection::Clock;

/// How long a refused caller may go on sending, its bytes thrown away, before the connection is closed: closed at once,
/// it would be reset, and the caller would lose the refusal.
constexpr auto DRAIN_TIME = std::chrono::seconds(1);
/// For each write of an answer, as long as the library gives one.
constexpr auto WRITE_TIMEOUT = std::chrono::seconds(5);
/// Taking connections rests this long when the process has no descriptor left.
constexpr auto ACCEPT_PAUSE = std::chrono::milliseconds(100);
constexpr std::size_t READ_CHUNK = 16 << 10;

constexpr int BAD_REQUEST = 400;
constexpr int REQUEST_TIMEOUT = 408;
constexpr int HEAD_TOO_LARGE = 431;

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
}

/// Whether the socket is ready for `events` before the deadline.
bool await(int socket, short events, Clock::time_point deadline) {
    pollfd watched{.fd = socket, .events = events, .revents = 0};
    for (;;) {
        const int ready = poll(&watched, 1, millisecondsUntil(deadline));
        if (ready >= 0 || errno != EINTR) return ready > 0;
    }
}

bool retryable(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

std::string refusal(int status) {
    const char* reason = status == BAD_REQUEST       ? "Bad Request"
                         : status == REQUEST_TIMEOUT ? "Request Timeout"
                                                     : "Request Header Fields Too Large";
    return fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status, reason);
}

/// Where the head ends: after its first empty line, which may end in CR LF or in LF alone.
std::size_t headEnd(std::string_view received) {
    for (std::size_t start = 0, end = 0; (end = received.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        if (end == start || (end == start + 1 && received[start] == '\r')) return end + 1;
    }
    return std::string_view::npos;
}

bool namedAs(std::string_view name, std::string_view expected) {
    return text::toLower(text::trim(name)) == text::toLower(expected);
}

/// The value of a `Content-Length`, which may list the same number more than once. None: it is not one clear number.
std::optional<std::uint64_t> lengthIn(std::string_view value, std::optional<std::uint64_t> before) {
    std::optional<std::uint64_t> length = before;
    for (const std::string& part : text::split(value, ",")) {
        const std::string digits = text::trim(part);
        if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        std::uint64_t number = 0;
        // A number too large for 64 bits is only too large.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec == std::errc::result_out_of_range)
            number = UINT64_MAX;
        if (length && *length != number) return std::nullopt;
        length = number;
    }
    return length;
}

/// How many bytes of body to wait for after the head. None: the head's lengths are malformed. A body that comes in
/// chunks, after a "100 Continue" or past the limit is left to the handler.
std::optional<std::size_t> awaitedBody(std::string_view head, std::size_t limit) {
    std::optional<std::uint64_t> length;
    bool leftToHandler = false;
    const std::vector<std::string> lines = text::split(head, "\n");
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = line.substr(colon + 1);
        if (namedAs(name, "Content-Length")) {
            length = lengthIn(value, length);
            if (!length) return std::nullopt;
        } else if (namedAs(name, "Transfer-Encoding") || (namedAs(name, "Expect") && namedAs(value, "100-continue"))) {
            leftToHandler = true;
        }
    }
    if (!length || leftToHandler || *length > limit) return 0;
    return static_cast<std::size_t>(*length);
}

}  // namespace

Connection::Connection(int socket, std::string received, Clock::time_point deadline)
    : socket_(socket), received_(std::move(received)), deadline_(deadline) {}

Connection::Connection(Connection&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)),
      received_(std::move(other.received_)),
      readUpTo_(other.readUpTo_),
      deadline_(other.deadline_) {}

Connection::~Connection() {
    if (socket_ < 0) return;
    shutdown(socket_, SHUT_RDWR);
    close(socket_);
}

long Connection::read(char* into, std::size_t size) {
    if (readUpTo_ < received_.size()) {
        const std::size_t taken = std::min(size, received_.size() - readUpTo_);
        std::memcpy(into, received_.data() + readUpTo_, taken);
        readUpTo_ += taken;
        return static_cast<long>(taken);
    }
    for (;;) {
        if (!await(socket_, POLLIN, deadline_)) return -1;
        const ssize_t received = recv(socket_, into, size, MSG_DONTWAIT);
        if (received >= 0 || !retryable(errno)) return received;
    }
}

long Connection::write(const char* from, std::size_t size) {
    for (std::size_t at = 0; at < size;) {
        if (!await(socket_, POLLOUT, Clock::now() + WRITE_TIMEOUT)) return -1;
        const ssize_t sent = send(socket_, from + at, size - at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && !retryable(errno)) return -1;
        if (sent > 0) at += static_cast<std::size_t>(sent);
    }
    return static_cast<long>(size);
}

bool Connection::readable() const {
    return readUpTo_ < received_.size() || await(socket_, POLLIN, deadline_);
}

bool Connection::writable() const {
    return await(socket_, POLLOUT, Clock::now() + WRITE_TIMEOUT);
}

/// A connection whose request is still coming, or which has been refused and is being drained.
class RequestGate::Waiting {
public:
    enum class Step { Wait, HandOn, Close };

    Waiting(int socket, Clock::time_point deadline) : socket_(socket), deadline_(deadline) {}

    int socket() const { return socket_; }
    Clock::time_point deadline() const { return deadline_; }

    /// Takes what has arrived: one read, so that no caller keeps the gate to itself.
    Step receive(const Limits& limits) {
        std::array<char, READ_CHUNK> buffer{};
        const ssize_t received = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (received < 0 && retryable(errno)) return Step::Wait;
        if (received <= 0) return Step::Close;
        if (refused_) return Step::Wait;
        received_.append(buffer.data(), static_cast<std::size_t>(received));
        return examine(limits);
    }

    /// The deadline has passed.
    Step expire() {
        if (refused_ || received_.empty()) return Step::Close;
        refuse(REQUEST_TIMEOUT);
        return Step::Wait;
    }

    Connection handOn() { return {std::exchange(socket_, -1), std::move(received_), deadline_}; }

    void close() {
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
    }

private:
    Step examine(const Limits& limits) {
        if (!complete_) {
            const std::size_t end = headEnd(received_);
            if (end == std::string::npos && received_.size() <= limits.head) return Step::Wait;
            if (end == std::string::npos || end > limits.head) return refuse(HEAD_TOO_LARGE);
            const std::optional<std::size_t> body =
                awaitedBody(std::string_view(received_).substr(0, end), limits.body);
            if (!body) return refuse(BAD_REQUEST);
            complete_ = end + *body;
        }
        return received_.size() >= *complete_ ? Step::HandOn : Step::Wait;
    }

    Step refuse(int status) {
        const std::string answer = refusal(status);
        // A new connection's buffer takes these few bytes at once.
        send(socket_, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        shutdown(socket_, SHUT_WR);
        std::string().swap(received_);
        refused_ = true;
        deadline_ = Clock::now() + DRAIN_TIME;
        return Step::Wait;
    }

    int socket_;
    Clock::time_point deadline_;
    std::string received_;
    /// The size of the whole request, once its head has been read.
    std::optional<std::size_t> complete_;
    bool refused_ = false;
};

RequestGate::RequestGate(const std::string& host, int port, const Limits& limits, Handler handler)
    : limits_(limits), handler_(std::move(handler)) {
    listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Not the library's SO_REUSEPORT, which would let a second server share the port.
    const int on = 1;
    setsockopt(listening_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)), .sin_addr = {}};
    socklen_t size = sizeof address;
    if (listening_ < 0 || inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
        bind(listening_, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        listen(listening_, SOMAXCONN) != 0 ||
        getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listening_ >= 0) close(listening_);
        throw std::runtime_error(fmt::format("Cannot listen on {}:{}", host, port));
    }
    port_ = ntohs(address.sin_port);
    // Without it the thread could not be told to end, and the destructor would wait for it for ever.
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) {
        const int error = errno;
        close(listening_);
        throw std::runtime_error(
            fmt::format("Cannot make the event that stops the gate on {}:{}: {}", host, port_, std::strerror(error)));
    }
    thread_ = std::thread(&RequestGate::run, this);
}

RequestGate::~RequestGate() {
    const std::uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    thread_.join();
    close(wake_);
    close(listening_);
}

void RequestGate::run() {
    std::vector<Waiting> waiting;
    Clock::time_point acceptAgain;
    std::vector<pollfd> watched;
    for (;;) {
        const Clock::time_point now = Clock::now();
        const bool accepting = waiting.size() < limits_.waiting && now >= acceptAgain;
        watched.assign({{.fd = wake_, .events = POLLIN, .revents = 0},
                        {.fd = accepting ? listening_ : -1, .events = POLLIN, .revents = 0}});
        Clock::time_point next = accepting ? Clock::time_point::max() : acceptAgain;
        for (const Waiting& one : waiting) {
            watched.push_back({.fd = one.socket(), .events = POLLIN, .revents = 0});
            next = std::min(next, one.deadline());
        }
        const int timeout = next == Clock::time_point::max() ? -1 : std::max(millisecondsUntil(next), 1);
        if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;
        if (watched[0].revents != 0) break;

        // Only the connections that were watched; those taken below wait for the next turn.
        const std::size_t watchedCount = waiting.size();
        std::vector<bool> done(watchedCount, false);
        for (std::size_t index = 0; index < watchedCount; ++index) {
            Waiting& one = waiting[index];
            Waiting::Step step = Waiting::Step::Wait;
            if (watched[index + 2].revents != 0) step = one.receive(limits_);
            if (step == Waiting::Step::Wait && Clock::now() >= one.deadline()) step = one.expire();
            if (step == Waiting::Step::HandOn) handler_(one.handOn());
            if (step != Waiting::Step::Wait) {
                one.close();
                done[index] = true;
            }
        }
        for (std::size_t index = watchedCount; index-- > 0;) {
            if (done[index]) waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(index));
        }

        while (watched[1].revents != 0 && waiting.size() < limits_.waiting) {
            const int socket = accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket >= 0) {
                waiting.emplace_back(socket, Clock::now() + limits_.deadline);
            } else if (errno != EINTR && errno != ECONNABORTED) {
                if (!retryable(errno)) acceptAgain = Clock::now() + ACCEPT_PAUSE;
                break;
            }
        }
    }
    for (Waiting& one : waiting) one.close();
}

}  // namespace devserver

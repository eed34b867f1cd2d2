#pragma once

#include <chrono>
#include <string>
#include <string_view>

/// A loopback connection that sends whatever bytes the test gives it, as a careless or hostile caller would.
class RawConnection {
public:
    using Clock = std::chrono::steady_clock;

    explicit RawConnection(int port);
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&&) = delete;
    ~RawConnection();

    /// False once the server no longer takes what is sent.
    bool send(std::string_view bytes);
    /// Whether the server has sent something or closed the connection.
    bool answered() const { return answeredWithin(std::chrono::milliseconds(0)); }
    /// Waits until the server sends something or closes the connection, for at most that long.
    bool answeredWithin(std::chrono::milliseconds patience) const;
    void endSending();

    /// What the server sends until it closes the connection, or until `deadline`.
    std::string replyBy(Clock::time_point deadline);
    /// Whether the server closed the connection by `deadline`.
    bool closedBy(Clock::time_point deadline);

private:
    int socket_;
    bool closed_ = false;
};

#pragma once

#include <functional>

#include "devserver/state/GameConfig.h"
#include "devserver/state/Player.h"
#include "domain/fwd.h"
#include "domain/proto/common.pb.h"
#include "platform/core/numbers.h"

namespace devserver {

/// How far the client's count of a wait may run ahead of the server's.
inline constexpr Seconds CLOCK_TOLERANCE = 3;
inline constexpr Seconds MINUTE = 60;
inline constexpr Seconds HOUR = 60 * MINUTE;
inline constexpr Seconds DAY = 24 * HOUR;

/// What the rules work on during one call. `player` is a copy, which is stored only if the call is not refused.
struct Call {
    const GameConfig& config;
    Player& player;
    Seconds now;
    /// Uniform in [0, 1).
    std::function<double()> chance;

    /// Both bounds included.
    int roll(int lowest, int highest) const { return lowest + numbers::toInt32(chance() * (highest - lowest + 1)); }
    int secondsUntil(Seconds moment) const { return static_cast<int>(std::max<Seconds>(0, moment - now)); }
};

/// Thrown to answer a call with an `ErrorResponse`.
struct Refusal : std::runtime_error {
    Refusal(domain::ErrorType errorType, const std::string& reason, std::string errorData = {})
        : std::runtime_error(reason), type(errorType), data(std::move(errorData)) {}

    domain::ErrorType type;
    std::string data;
};

inline void require(bool condition, const std::string& reason, domain::ErrorType type = domain::INVALID_ARGUMENT) {
    if (!condition) throw Refusal(type, reason);
}

/// Refuses, with the true figure, a client that believes a wait to be shorter than it is.
inline void requireWaitAtMost(Seconds claimed, Seconds remaining) {
    if (remaining > claimed + CLOCK_TOLERANCE)
        throw Refusal(domain::LIMIT_EXCEEDED, "The wait is not over", std::to_string(remaining));
}

}  // namespace devserver

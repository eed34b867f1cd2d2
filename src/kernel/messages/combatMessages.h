#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/vo/fwd.h"

// Payloads of the messages about fights.

namespace kernel {

/// Where the next fight takes place.
struct CombatLocationChoice {
    Ref<CombatLocationVO> location;
    /// Whether it is a tutorial's fight. Absent when only the location is chosen, which leaves that as it was.
    std::optional<bool> tutorial = std::nullopt;
};

struct PvpOpponentRequest {
    /// The wanted person, or empty for anyone.
    std::string id;
    /// For analytics.
    std::string source;
};

struct CombatMonsterPopupRequest {
    Ref<CombatMonsterVO> monster;
    /// Absent for a monster in reserve.
    std::optional<std::vector<Ref<ICombatEffect>>> effects = std::nullopt;
};

struct CombatOverReason {
    static constexpr auto OPPONENT_DEFEATED = "opponentDefeated";
    static constexpr auto USER_DEFEATED = "userDefeated";
    static constexpr auto COUNTDOWN = "countdown";
    static constexpr auto SURRENDER = "surrender";
    /// The server gave its verdict before the client had ended the fight.
    static constexpr auto EXTERNAL = "external";
};

}  // namespace kernel

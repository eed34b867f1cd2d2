#pragma once

// The payloads with which monsters are asked for, handed out and put into teams.

#include <string>
#include <variant>
#include <vector>

#include "kernel/enums/MonsterEnums.h"
#include "kernel/vo/fwd.h"

namespace kernel {

/// Which monsters to load, and how far. A request with a callback is not answered by a message.
struct RequestMonstersVO {
    /// Monster ids or skus, a location, or an opponent. Without ids, the player's monsters are all of them.
    std::variant<std::monostate, std::vector<std::string>, Ref<CombatLocationVO>, Ref<PvpOpponentVO>> source{};
    ComplexityE complexity = ComplexityE::LOW;
    /// For the player's and for wild monsters.
    Callback<MonsterList> listCallback{};
    /// For the monsters of a location.
    Callback<MonsterMap> mapCallback{};
    /// Whether wild monsters are shown on the player's side or on the other.
    bool useUserSide = true;
};

struct MonsterAmountsVO {
    /// The most monsters that the player has had.
    int user = 0;
    /// The kinds of monster that exist.
    int total = 0;
};

struct ChangeMonsterTeamVO {
    Ref<MonsterTeamVO> team;
    /// One id for each place; a missing or empty one leaves the place free.
    std::vector<std::string> idList;
};

struct ChangeMonsterTeamsVO {
    ChangeMonsterTeamVO offense;
    ChangeMonsterTeamVO defense;
};

}  // namespace kernel

#pragma once

#include <optional>
#include <string>

#include "kernel/vo/fwd.h"

namespace net {

/// How the combat log opens a fight: the kind of its first entry and that entry's id.
struct FightOpening {
    /// The protocol's number of the entry's kind.
    int kind;
    std::string id;
};

/// By the kind of fight: a tutorial, against another player, or at a stage, dungeon or boss. Other fights are not
/// recorded.
std::optional<FightOpening> openingOf(const kernel::CombatDataVO& fight);
std::optional<int> closingOf(const kernel::CombatDataVO& fight);

}  // namespace net

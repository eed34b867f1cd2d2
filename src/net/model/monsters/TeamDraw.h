#pragma once

#include "kernel/messages/worldMessages.h"
#include "kernel/vo/fwd.h"

namespace kernel {
struct LogSource;
}

namespace net {

/// The chances of a location's teams, and the one seeded draw that picks the team a fight is against. The server
/// replays the draw, so it takes exactly one number of the seed, and its battle-log lines say what it chose from and
/// what it chose.
class TeamDraw final {
public:
    /// The teams in the order of the draw, each with the first roll (of 0 to 100) that selects it. A stage offers
    /// the teams of its reached star level first, then those of each level below.
    static kernel::TeamChances stageChances(const kernel::StageVO& stage);
    static kernel::TeamChances locationChances(const kernel::CombatLocationVO& location);

    /// The drawn team, or null for a location without teams, with an error in the log under `source`.
    static const kernel::MonsterTeamVO* draw(const kernel::CombatLocationVO& location, const kernel::LogSource& source);
};

}  // namespace net

#pragma once

#include "kernel/vo/fwd.h"

namespace mvc {
class Actor;
}

// Steps that a new fight and a rematch share.

namespace net {

/// Clears the analytics of the fight that ends with its verdict, and names the new one.
void resetFightAnalytics(const kernel::CombatDataVO& fight);

/// The player's monsters do not heal while they fight.
void pauseRegeneration(const kernel::MonsterList& monsters);

/// Builds the player's team, then the opponent's, which a location draws with the seeded generator, and tells
/// analytics who fights.
void buildTeams(const mvc::Actor& actor, kernel::CombatDataVO& fight);

}  // namespace net

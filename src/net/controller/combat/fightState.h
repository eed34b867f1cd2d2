#pragma once

#include <string>

#include "kernel/vo/fwd.h"

namespace mvc {
class Actor;
}

// What a fight needs of the player's state, which other proxies of the module hold.

namespace net {

/// The signed-in player, whose name the battle log uses and whose team fights.
kernel::UserVO& fightUser(const mvc::Actor& actor);

/// Where the next fight takes place, as the map or the grouping screen chose it.
struct CombatTarget {
    Ref<kernel::CombatLocationVO> location;
    /// Null for a fight against wild monsters.
    Ref<kernel::PvpOpponentVO> pvp;
    bool tutorialFight = false;
};

/// Takes the chosen target, which is then forgotten.
CombatTarget takeCombatTarget(const mvc::Actor& actor);

/// Ends the tutorials and the stories of the trigger whose value is the location's id.
void endQuests(const mvc::Actor& actor, const std::string& trigger, const std::string& locationId);

/// Whether the player has seen the explanation of the mini-game.
bool miniGameSeen(const mvc::Actor& actor, const std::string& gameId);
void markMiniGameSeen(const mvc::Actor& actor, const std::string& gameId);

}  // namespace net

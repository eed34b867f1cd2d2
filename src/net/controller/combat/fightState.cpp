/*
 * Gives the fight commands short ways to the user, the chosen target, the quests and the mini-game
 * marks. The functions keep nothing themselves: each looks up its proxy through the actor it is
 * given.
 */
#include "net/controller/combat/fightState.h"

#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "net/model/quest/MiniGameProxy.h"
#include "net/model/quest/StoryProxy.h"
#include "net/model/quest/TutorialProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/StartCombatProxy.h"

namespace net {

kernel::UserVO& fightUser(const mvc::Actor& actor) {
    // Dereferenced unchecked, so a user must be present.
    return *actor.proxy<UserProxy>().userVO();
}

CombatTarget takeCombatTarget(const mvc::Actor& actor) {
    StartCombatProxy& chosen = actor.proxy<StartCombatProxy>();
    // Copied before the fields are cleared. A second call without a new choice in between gets a
    // null location, a null opponent and false.
    CombatTarget target{chosen.location, chosen.pvp, chosen.tutorialFight};
    chosen.location = nullptr;
    chosen.pvp = nullptr;
    chosen.tutorialFight = false;
    return target;
}

void endQuests(const mvc::Actor& actor, const std::string& trigger, const std::string& locationId) {
    actor.proxy<TutorialProxy>().killTutorials(trigger, locationId);
    actor.proxy<StoryProxy>().killStories(trigger, locationId);
}

bool miniGameSeen(const mvc::Actor& actor, const std::string& gameId) {
    return actor.proxy<MiniGameProxy>().wasSeen(gameId);
}

void markMiniGameSeen(const mvc::Actor& actor, const std::string& gameId) {
    actor.proxy<MiniGameProxy>().mark(gameId);
}

}  // namespace net

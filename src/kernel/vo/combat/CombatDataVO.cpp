/*
 * Manages the line-up of each side and what one fight holds on to. A team keeps its active monster
 * apart from the reserve, and changes of the active one go through `setActive`, so that the
 * `onScreen` mark moves along.
 */
#include "kernel/vo/combat/CombatDataVO.h"

#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/world/CombatLocationVO.h"

namespace kernel {

void CombatMonsterTeamVO::setActive(CombatMonsterVO* monster) {
    if (active_) active_->onScreen = false;
    active_ = monster;
    if (active_) active_->onScreen = true;
}

void CombatMonsterTeamVO::swapIn(CombatMonsterVO& monster) {
    const int place = lists::indexOf(rest, &monster);
    // Has to come before `setActive`, which overwrites `active_`; otherwise the outgoing monster
    // would be lost from the team.
    if (place >= 0) rest[place] = active_;
    setActive(&monster);
    teamValidated = false;
}

CombatMonsters CombatMonsterTeamVO::members() const {
    CombatMonsters all = rest;
    if (active_) all.insert(all.begin(), active_);
    return all;
}

CombatMonsterVO* CombatMonsterTeamVO::findTeamMemberByID(const std::string& id) const {
    for (const auto& member : members()) {
        if (member->id() == id) return member;
    }
    return nullptr;
}

CombatDataVO::CombatDataVO(CombatLocationVO* place, PvpOpponentVO* pvp, int duration, bool asTutorial)
    : location(place), pvp_(pvp), duration_(duration), tutorialFight_(asTutorial) {}

void CombatDataVO::destructor() {
    location = nullptr;
    playerTeam = nullptr;
    opponentTeam = nullptr;
    if (pvp_) pvp_->destructor();
    // Cleared so that a second call does not destroy the record again.
    pvp_ = nullptr;
}

}  // namespace kernel

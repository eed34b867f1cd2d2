/*
 * Changes the active monster of a team, either by force after a knock-out or by the player's
 * choice. A forced swap picks a reserve monster, and ChangeActiveForcedCommand then adapts the
 * turns, exchanges the monsters, logs the change and has the rest of the round played. The
 * player's choice only rearranges the team and leaves turns and log alone.
 */
#include "net/controller/combat/SwapCommands.h"

#include <algorithm>

#include "kernel/combatEffects/battleLines.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatRequests.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "libraries/animationTree/AnimationLog.h"
#include "net/controller/combat/fightState.h"

namespace net {

using namespace kernel;

namespace {

constexpr auto SWAP_SOUND = "combat_screen_swap_monster";

/// The first reserve monster that can still fight; it is sent in.
void forceSwap(const mvc::Actor& actor, CombatMonsterTeamVO* team) {
    if (!team) return;
    // The order of the reserve decides: with a fallen monster first and two able ones behind it,
    // the second is sent in.
    const auto incoming =
        std::ranges::find_if(team->rest, [](const auto& monster) { return monster->isAbleToFight(); });
    // With nobody able to fight nothing is sent; the round runner has asked opponentCanFight or
    // playerCanFight before it gets here.
    if (incoming != team->rest.end()) actor.sendKernel(KernelNotifications::CHANGE_ACTIVE_FORCED, {team, *incoming});
}

}  // namespace

void ChangeOpponentActiveCommand::execute() {
    forceSwap(*this, data().opponentTeam);
}

void ChangePlayerActiveCommand::execute() {
    forceSwap(*this, data().playerTeam);
}

void ChangeActiveForcedCommand::execute(const ForcedSwapVO& request) {
    CombatMonsterTeamVO& team = *request.team;
    const Ref<CombatMonsterVO> outgoing = team.active();
    CombatMonsterVO& incoming = *request.swap;
    // Side 0 is the player and 1 the opponent; the facing monster is the one that stays in the
    // arena.
    const int side = incoming.monster->ownership == OwnershipE::USER ? 0 : 1;
    CombatMonsterVO* facing = side == 0 ? data().opponentActive() : data().playerActive();

    // The round learns of the exchange before the outgoing monster's turns are removed. That
    // monster was fetched earlier, because after swapIn team.active() gives the new one.
    round().bendTurns(facing, outgoing, &incoming);
    team.swapIn(incoming);
    combatLog().swapForced(incoming.monster->sku(), side);
    round().removeTurnsFor(*outgoing);
    sendKernel(KernelNotifications::SET_COMBAT_MONSTER_INACTIVE, outgoing);
    incoming.resetStates();
    libraries::AnimationLog::add("swapped monster on", side == 0 ? "player" : "opponent", "side:", incoming.id(),
                                 "level", incoming.level());
    SoundManager::instance().playFX(SWAP_SOUND, SoundManager::GUI_GROUP);
    writeBattleLog(side, incoming);
    // Comes last because it starts a new runner, which reads the active monsters and the remaining
    // turns; both must be final by then.
    sendKernel(KernelNotifications::ROUND_ACTIONS_COLLECTED);
}

// An opponent without PvP data has no person to name, so its swap writes no line.
void ChangeActiveForcedCommand::writeBattleLog(int side, const CombatMonsterVO& incoming) const {
    const std::vector<std::string> monster{incoming.monster->title(), std::to_string(incoming.monster->shownLevel())};
    if (side == 0) {
        battleLines::localized(BattleLog::PLAYER, "sendsOut",
                               {fightUser(*this).person().name(), monster[0], monster[1]});
    } else if (const PvpOpponentVO* pvp = data().pvp()) {
        battleLines::localized(BattleLog::OPPONENT, "sendsOut", {pvp->person().name(), monster[0], monster[1]});
    }
}

// The former monster goes to the end of the reserve, not to the chosen one's place: with A active
// and B, C, D in reserve, choosing C gives C active and B, D, A. A monster that is not in the
// reserve changes nothing in the order.
void ChangeMonsterCommand::execute(CombatMonsterVO* monster) {
    CombatMonsterTeamVO& team = *data().playerTeam;
    const auto place = std::ranges::find_if(team.rest, [monster](const auto& member) { return member == monster; });
    if (place != team.rest.end()) {
        const Ref<CombatMonsterVO> former = team.active();
        team.rest.erase(place);
        team.setActive(monster);
        if (former) team.rest.push_back(former);
    }
    team.teamValidated = false;
    combat().updateCombatData();
}

}  // namespace net

/*
 * Keeps the fight's state in step with the turns being played. The start of a turn records the
 * action used and carries out a swap, the resolved turn goes into the combat log, and the end of
 * the round settles the next lead. The commands do not call one another; they share the fight's
 * data and the leader stored in the combat proxy.
 */
#include "net/controller/combat/RoundCommands.h"

#include <cmath>

#include "kernel/combatEffects/battleLines.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/controller/combat/fightState.h"

namespace net {

using namespace kernel;

namespace {

// Either state alone is enough to lose the lead of the next round.
bool isBlocked(const CombatMonsterVO& monster) {
    return monster.isDisabled() || monster.isFrozen();
}

}  // namespace

// The combat data is refreshed even when there is no turn or the turn has no source.
void TurnStartCommand::execute(TurnActionResultVO* turn) {
    if (turn && turn->getSource()) {
        CombatMonsterVO& source = *turn->getSource();
        source.usedSkill = turn->turnAction;
        if (turn->action() && turn->action()->logType == CombatActionTypeE::SWAP_MONSTER) swapIn(source);
    }
    combat().updateCombatData();
}

void TurnStartCommand::swapIn(CombatMonsterVO& incoming) {
    CombatMonsterTeamVO& team = incoming.belongsToUser() ? *data().playerTeam : *data().opponentTeam;
    const Ref<CombatMonsterVO> outgoing = team.active();
    // A monster that is already active needs no swap, so team, turns and log stay as they are.
    if (outgoing && outgoing->id() == incoming.id()) return;

    // The outgoing monster was fetched before this line, because team.active() changes here. The
    // round is updated afterwards, since it is handed the team with its new active monster.
    team.swapIn(incoming);
    round().updateActiveInTeam(team);
    sendKernel(KernelNotifications::SET_COMBAT_MONSTER_INACTIVE, outgoing);
    combat().updateCombatData();
    const CombatMonsterVO& newActive = *data().playerActive();
    battleLines::localized(incoming.logSide(), "sendsOut",
                           {fightUser(*this).person().name(), newActive.monster->title(),
                            std::to_string(newActive.monster->shownLevel())});
}

void AttackResponseReceivedCommand::execute(TurnActionResultVO* turn) {
    if (turn->action()) combatLog().addRoundAction(*turn);
    // This is only a notice; the runner's knock-out check sends COMBAT_OVER with the reason.
    if (!combat().opponentCanFight() || !combat().playerCanFight()) sendKernel(KernelNotifications::COMBAT_ENDS);
}

void RoundCompleteCommand::execute() {
    // Raised before any return, so that a round that ends with a knock-out or a catch counts too.
    ++data().roundIndex;
    if (combat().pvpTimesUp()) sendKernel(KernelNotifications::COMBAT_OVER, CombatOverReason::COUNTDOWN);

    const CombatMonsterVO* player = data().playerActive();
    const CombatMonsterVO* opponent = data().opponentActive();
    // Without two monsters fit to go on, the previous leader stays stored.
    if (!player || !opponent || player->isDead || opponent->isDead || opponent->isCaught) return;

    const bool playerBlocked = isBlocked(*player);
    const bool opponentBlocked = isBlocked(*opponent);
    // A block outweighs luck: if only the player's monster is frozen, the opponent leads even with
    // a luck of 5 against 20.
    if (playerBlocked || opponentBlocked) {
        combat().roundStartBy = playerBlocked && opponentBlocked ? CombatProxy::NOBODY_LEADS
                                : playerBlocked                  ? CombatProxy::OPPONENT_LEADS
                                                                 : CombatProxy::PLAYER_LEADS;
        return;
    }
    const double playerLuck = player->wholeLuck();
    const double opponentLuck = opponent->wholeLuck();
    // Luck of 12 against 9 gives the player the lead, and 9 against 9 gives it to nobody.
    combat().roundStartBy = playerLuck > opponentLuck   ? CombatProxy::PLAYER_LEADS
                            : playerLuck < opponentLuck ? CombatProxy::OPPONENT_LEADS
                                                        : CombatProxy::NOBODY_LEADS;
}

}  // namespace net

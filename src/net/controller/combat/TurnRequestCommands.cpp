/*
 * Takes one side's choice from the request for a turn to an entry in the round. A turn request
 * first checks that both sides can still fight, opens a round if none is running and moves the
 * turn on, then either lets the computer pick or tells the kernel that the player may select. A
 * computer's pick goes out as REQUEST_ATTACK, whose command wraps it in a result and sends
 * COMPILE_TARGETS; the last command fills in who acts on whom and queues the turn.
 */
#include "net/controller/combat/TurnRequestCommands.h"

#include "kernel/combat/BattleLog.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "net/NetModuleNotifications.h"

namespace net {

using namespace kernel;

void RequestTurnCommand::execute() {
    if (combat().preloadPending()) return;
    // The opponent is checked first, so when neither side can fight, the fight ends as the
    // player's win.
    if (!combat().opponentCanFight())
        return sendKernel(KernelNotifications::COMBAT_OVER, CombatOverReason::OPPONENT_DEFEATED);
    if (!combat().playerCanFight())
        return sendKernel(KernelNotifications::COMBAT_OVER, CombatOverReason::USER_DEFEATED);

    if (!combatLog().roundStarted()) openRound();
    CombatMonsterVO& player = *data().playerActive();
    // Stored before the turn moves on, whichever side is next, but read below only when it is not
    // the opponent's turn.
    turns().setUserCanSelect(CombatProxy::canMakeSelection(player));
    turns().nextTurn();
    sendTutorialTriggers();

    if (turns().turn().turnOfTeam == TurnVO::OPPONENT) {
        chooseFor(*data().opponentActive(), false);
    } else if (!turns().userCanSelect()) {
        sendKernel(KernelNotifications::COMBAT_USER_CAN_SELECT, false);
        chooseFor(player, true);
    } else {
        sendKernel(KernelNotifications::COMBAT_USER_CAN_SELECT, true);
    }
    sendKernel(KernelNotifications::REQUEST_COMBAT_DATA);
}

void RequestTurnCommand::openRound() {
    // The log counts rounds from 0, the battle log from 1.
    combatLog().startRound(round().roundCounter);
    // With the counter at 0, startRound gets 0, while the header reads "ROUND 1" and nextRound
    // gets 1. Moving the increment would shift one of these numbers.
    ++round().roundCounter;
    BattleLog::instance().addToLog("ROUND " + std::to_string(round().roundCounter), BattleLog::NEUTRAL,
                                   BattleLog::TECHNICAL);
    BattleLog::instance().addToLog("---", BattleLog::NEUTRAL, BattleLog::TECHNICAL);
    combat().nextRound(round().roundCounter);
}

// Sends at most one trigger for each call, the player's monster before the opponent's: if both are
// hurt, only the player's low health is reported. That trigger is also limited to fights outside
// PvP and to the time before a turn is queued in the round; when it is held back, the opponent is
// still looked at.
void RequestTurnCommand::sendTutorialTriggers() {
    if (!combat().combatStartUpDone) return;
    const bool over = combat().combatIsOver();
    if (const CombatMonsterVO* player = data().playerActive()) {
        const int health = player->getCurrentHPasInt();
        if (health <= 0) return sendKernel(KernelNotifications::TUTORIAL_COMBAT_OWN_MONSTER_KO, {});
        if (!over && health < player->getMaxHealth() && !round().hasTurnActions() && !data().pvp())
            return sendKernel(KernelNotifications::TUTORIAL_COMBAT_OWN_MONSTER_LOW_HP_AMOUNT, health);
    }
    if (const CombatMonsterVO* opponent = data().opponentActive()) {
        const int health = opponent->getCurrentHPasInt();
        if (health <= 0) return sendKernel(KernelNotifications::TUTORIAL_COMBAT_OTHER_MONSTER_KO, {});
        if (!over && health < opponent->getMaxHealth())
            sendKernel(KernelNotifications::TUTORIAL_COMBAT_OTHER_MONSTER_LOW_HP_AMOUNT, health);
    }
}

void RequestTurnCommand::chooseFor(CombatMonsterVO& monster, bool isUser) {
    const ActionSelection selection = combat().makeSelection(monster, isUser);
    const auto choice = make<TurnActionVO>(selection.action, &monster, selection.reason == ActionSelection::CONFUSED);
    const int side = isUser ? BattleLog::PLAYER : BattleLog::OPPONENT;
    // An empty action is only logged, not stacked on the monster, yet it is still sent below, so a
    // side that can do nothing uses up its turn like any other.
    if (selection.action->isEmpty()) {
        BattleLog::instance().addToLog(
            "A.I. selected nothing because of '" + monster.monster->logDebugTitle() + " " + selection.reason + "'",
            side, BattleLog::TECHNICAL);
    } else {
        BattleLog::instance().addToLog("A.I. selected " + selection.action->battleLogId() + " because of '" +
                                           monster.monster->title() + " " + selection.reason + "'",
                                       side, BattleLog::TECHNICAL);
        selection.action->stackIt(monster.actions);
    }
    sendKernel(KernelNotifications::REQUEST_ATTACK, choice);
}

void RequestAttackCommand::execute(TurnActionVO* choice) {
    send(NetModuleNotifications::COMPILE_TARGETS, make<TurnActionResultVO>(choice));
}

void CompileAnimationTargetsCommand::execute(TurnActionResultVO* turn) {
    // The target follows the side whose turn it is: a swap's performer is the monster that comes in.
    turn->sources.push_back(turn->turnAction->performedBy.get());
    const bool playersTurn = turns().turn().turnOfTeam == TurnVO::PLAYER;
    turn->destinations.push_back(playersTurn ? data().opponentActive() : data().playerActive());
    // Queued last, once both the source and the destination are filled in.
    round().addTurnAction(*turn);
}

}  // namespace net

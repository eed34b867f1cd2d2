/*
 * Plays the turns of a round as a loop made of callbacks. A step closes the previous turn, looks
 * for knock-outs, fetches the next turn and starts it; the end of the swap delay or of the
 * animation then calls the next step. The turn in play is kept in lastTurnInfo_, against which the
 * callbacks check themselves, and fight_ ties the runner to one fight. The loop stops when no turn
 * is left, when a knock-out leads to a swap or to the end of the combat, or when the fight is over
 * or no longer the same.
 */
#include "net/controller/combat/RoundActionsCollectedCommand.h"

#include <cmath>

#include "kernel/analysis/Dudiz.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/HealthChangeVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "libraries/animationTree/AnimationLog.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "net/NetModuleNotifications.h"
#include "platform/runtime/Clock.h"
#include "platform/tween/Tween.h"

namespace net {

using namespace kernel;
using libraries::AnimationLog;
using libraries::AnimationTreeVO;

namespace {

/// How long the arena shows a voluntary swap before the round goes on.
constexpr double SWAP_SECONDS = 1;

void technical(int side, const std::string& line) {
    BattleLog::instance().addToLog(line, side, BattleLog::TECHNICAL);
}

// The argument is the key of a count that goes down by one per knock-out: 3 survivors become 2.
void countKnockOut(const char* survivors) {
    runtime::Json& parameters = Dudiz::params(Dudiz::COMBAT_COMPLETE);
    parameters.set(survivors, parameters[survivors].number() - 1);
}

}  // namespace

void RoundActionsCollectedCommand::execute() {
    // Must be set before the first check, because isOwnFight treats an unset fight as a foreign
    // one.
    fight_ = &data();
    if (fightGoesOn()) step();
}

// Callbacks may come when no combat proxy is registered, hence findProxy with a null test. The
// fight is recognised by the address of its data.
bool RoundActionsCollectedCommand::isOwnFight() const {
    const CombatProxy* combat = findProxy<CombatProxy>();
    return combat && fight_ && &combat->data() == fight_.get();
}

// The order of the two tests matters: isOwnFight proves that the proxy exists before it is
// dereferenced.
bool RoundActionsCollectedCommand::fightGoesOn() const {
    return isOwnFight() && !findProxy<CombatProxy>()->combatOverTriggered;
}

// Knock-outs are handled before the next turn is fetched, so that no turn is started while a
// fallen monster stands in the arena. A fresh runner has no last turn and begins with that check,
// which is how a second knock-out is found after a forced swap.
void RoundActionsCollectedCommand::step() {
    if (lastTurnInfo_) finishPlayedTurn();
    if (handleKnockOuts()) return;

    lastTurnInfo_ = round().getNextTurn();
    // No turn is left: the log closes the round first, then the combat proxy does, and this runner
    // takes no further step.
    if (!lastTurnInfo_) {
        AnimationLog::add("ROUND", round().roundCounter);
        AnimationLog::add("---");
        combatLog().endRound(data().playerActive(), data().opponentActive());
        combat().endRound();
        return;
    }
    playTurn();
}

void RoundActionsCollectedCommand::finishPlayedTurn() {
    // The stamp is the round index, which RoundCompleteCommand raises by one for each completed
    // round.
    if (ActionVO* action = lastTurnInfo_->action()) action->lastUsed = data().roundIndex;
    sendKernel(KernelNotifications::TURN_OVER, lastTurnInfo_);
    technical(BattleLog::NEUTRAL, "turn over");
    for (const CombatMonsterVO* active : {data().playerActive(), data().opponentActive()}) {
        if (!active) continue;
        technical(active->logSide(),
                  "hp delta for " + active->monster->logDebugTitle() + ":" + std::to_string(active->getHpDelta()));
    }
    technical(BattleLog::NEUTRAL, "---");
}

// The opponent is looked at before the player, and this decides a double knock-out. If the
// opponent has nobody left, the fight ends as OPPONENT_DEFEATED even when the player has nobody
// left either. If only the player has nobody left, the opponent still swaps first, and the next
// runner ends the fight as USER_DEFEATED.
bool RoundActionsCollectedCommand::handleKnockOuts() {
    const bool opponentDown = !combat().isOpponentActiveAlive();
    const bool playerDown = !combat().isPlayerActiveAlive();
    // Only the opponent swaps here. The swap starts a new runner, which finds the player's monster
    // down and deals with it, so each of the two is counted by a runner of its own.
    if (opponentDown && playerDown && combat().opponentCanFight() && combat().playerCanFight()) {
        technical(BattleLog::OPPONENT, "player and opponent active both dead");
        technical(BattleLog::OPPONENT, "opponent swap forced");
        countKnockOut("survivedOpponentMonster");
        sendKernel(KernelNotifications::CHANGE_OPPONENT_ACTIVE);
        return true;
    }
    if (opponentDown) {
        technical(BattleLog::OPPONENT, "opponent active dead");
        countKnockOut("survivedOpponentMonster");
        if (!combat().opponentCanFight()) {
            technical(BattleLog::OPPONENT, "opponent can't fight");
            // The round is closed in the log here because returning true skips the place in step
            // that does it otherwise.
            combatLog().endRound(data().playerActive(), data().opponentActive());
            sendKernel(KernelNotifications::COMBAT_OVER, CombatOverReason::OPPONENT_DEFEATED);
            technical(BattleLog::OPPONENT, "ending combat");
        } else {
            technical(BattleLog::OPPONENT, "opponent swap forced");
            sendKernel(KernelNotifications::CHANGE_OPPONENT_ACTIVE);
        }
        return true;
    }
    if (playerDown) {
        technical(BattleLog::PLAYER, "player active dead");
        countKnockOut("survivedUserMonster");
        if (!combat().playerCanFight()) {
            technical(BattleLog::PLAYER, "player can't fight");
            combatLog().endRound(data().playerActive(), data().opponentActive());
            sendKernel(KernelNotifications::COMBAT_OVER, CombatOverReason::USER_DEFEATED);
            technical(BattleLog::PLAYER, "ending combat");
        } else {
            technical(BattleLog::PLAYER, "Player swap forced");
            send(NetModuleNotifications::CHANGE_PLAYER_ACTIVE);
        }
        return true;
    }
    return false;
}

// A swap is timed by a fixed delay and any other action by its animation tree; both ways lead back
// to step. A turn without a performer is logged on the opponent's side.
void RoundActionsCollectedCommand::playTurn() {
    TurnActionResultVO& turn = *lastTurnInfo_;
    const CombatMonsterVO* performer = turn.turnAction->performedBy;
    const int side = performer && performer->belongsToUser() ? BattleLog::PLAYER : BattleLog::OPPONENT;

    if (turn.action()->logType == CombatActionTypeE::SWAP_MONSTER) {
        battleLines::localized(side, "monsterEntersArena", {performer ? performer->monster->title() : ""});
        sendKernel(KernelNotifications::TURN_START, &turn);
        // The callback holds its own reference to the turn, so that onSwapShown can compare it
        // with lastTurnInfo_ even after the runner has moved on.
        tween::delayedCall(SWAP_SECONDS, bind(this, [this, played = lastTurnInfo_] { onSwapShown(played); }));
        return;
    }
    // Comes before the tree is built, because it may replace the turn's action, and turn.action()
    // is read anew for the tree.
    reselectConfused(turn, side);
    buildAnimationTree(turn, *turn.action());
    // The engine completes a tree without roots itself, after the impact module has answered, so that a turn that
    // waits for a mini-game is not completed before it has been resolved.
    sendKernel(KernelNotifications::TURN_START, &turn);
}

// Lets a confused monster choose again just before its turn. A turn whose confusedSelection is
// already set is left alone, so that the choice is not made twice.
void RoundActionsCollectedCommand::reselectConfused(TurnActionResultVO& turn, int side) {
    CombatMonsterVO& actor = *turn.getSource();
    if (!actor.isConfused() || turn.turnAction->confusedSelection) return;
    CombatMonsterVO* performer = turn.turnAction->performedBy;
    if (!performer) return;

    // The old action leaves the performer's stacks before the new choice is made; otherwise both
    // the old and the new action would be stacked for one turn.
    turn.action()->destackIt(performer->actions, round().roundCounter);
    round().removeTurnsFor(actor);
    const ActionSelection selection = combat().makeSelection(*performer, performer->belongsToUser());
    technical(side, "A.I. selected (again) " + selection.action->battleLogId() + " because of '" +
                        performer->monster->logDebugTitle() + " " + selection.reason + "'");
    if (!selection.action->isEmpty()) selection.action->stackIt(performer->actions);
    // Only the action inside the turn is exchanged. The turn object stays the same, so the
    // callbacks' comparison with lastTurnInfo_ still holds.
    turn.turnAction = make<TurnActionVO>(selection.action, performer, selection.reason == ActionSelection::CONFUSED);
}

void RoundActionsCollectedCommand::buildAnimationTree(TurnActionResultVO& turn, ActionVO& action) {
    // Both text starts are static and outlive a turn. Without the reset, a turn that shows no text
    // would leave animationComplete with the start of an earlier one.
    AnimationTreeVO::LAST_PLAYER_TEXT_START = numbers::NOT_SET;
    AnimationTreeVO::LAST_OPPONENT_TEXT_START = numbers::NOT_SET;
    action.useIt();
    const CombatMonsterVO* owner = action.source ? action.source->owner() : nullptr;
    if (owner) {
        AnimationLog::add("build animation tree for", action.uid, "from", owner->id());
    } else {
        AnimationLog::add("build animation tree for", action.uid);
    }
    turn.animationTree = AnimationTreeVO::getObject(&action, AnimationTreeVO::ACTION_NAME, action.soundId());
    // The callback keeps a reference to the turn, for the comparison in animationComplete.
    turn.animationTree->buildTree(action.activeAnimation(), bind(this, [this, played = Ref<TurnActionResultVO>(&turn)] {
                                      animationComplete(played);
                                  }));
}

// A timer that fires after the fight has ended, or for a turn that is no longer in play, must not
// advance the round.
void RoundActionsCollectedCommand::onSwapShown(TurnActionResultVO* turn) {
    if (!fightGoesOn() || turn != lastTurnInfo_) return;
    step();
}

void RoundActionsCollectedCommand::animationComplete(TurnActionResultVO* turn) {
    // The same guard as for swaps: a late completion would otherwise take a step in the middle of
    // another turn.
    if (!fightGoesOn() || turn != lastTurnInfo_) return;
    // One reading of the clock serves both bars, so that their delays count from the same moment.
    const double now = runtime::now();
    updateHealthBar(data().playerActive(), AnimationTreeVO::LAST_PLAYER_TEXT_START, now);
    updateHealthBar(data().opponentActive(), AnimationTreeVO::LAST_OPPONENT_TEXT_START, now);
    AnimationTreeVO::dumpActives();
    // The turn refers to its tree, and the tree's callback refers back to the turn; dropping the
    // tree breaks that circle before the next step.
    turn->animationTree = nullptr;
    sendKernel(KernelNotifications::TURN_ANIMATION_COMPLETE);
    AnimationLog::add("turn animations completed");
    AnimationLog::add("---");
    step();
}

void RoundActionsCollectedCommand::updateHealthBar(CombatMonsterVO* monster, double textStart, double now) {
    if (!monster) return;
    const double real = monster->lastHp();
    const double realMax = monster->lastMaxHp();
    // A bar that has never shown the monster has nothing to animate from; it starts from the real values.
    if (!std::isnan(monster->lastAnimationHp) &&
        (monster->lastAnimationHp != std::floor(real) || monster->lastAnimationMaxHp != std::floor(realMax))) {
        // The change is measured from what the bar last showed: from 80 down to 65 gives a start
        // of 80 and a delta of -15.
        const HealthChangeVO change{
            .target = monster->presentation,
            .targetId = monster->id(),
            .delta = real - monster->lastAnimationHp,
            .start = numbers::toInt32(monster->lastAnimationHp),
            .max = numbers::toInt32(realMax),
        };
        // The bar moves together with the text. Clock times are in milliseconds and the delay is
        // in seconds: a text due at 10400 with now at 10000 waits 0.4. A start that is not a
        // number or has passed sends the change at once.
        if (std::isnan(textStart) || textStart <= now) {
            sendHealthChange(change);
        } else {
            tween::delayedCall((textStart - now) / 1000, bind(this, [this, change] { sendHealthChange(change); }));
        }
    }
    // Recorded at once even if the message is still waiting, so that the next turn measures its
    // change from these values.
    monster->lastAnimationHp = real;
    monster->lastAnimationMaxHp = realMax;
}

// Asks only whether the fight is the same, not whether it goes on: a delayed change from the
// deciding turn must still reach the bar after the combat is over.
void RoundActionsCollectedCommand::sendHealthChange(const HealthChangeVO& change) {
    if (isOwnFight()) sendKernel(KernelNotifications::UPDATE_HEALTH_BAR, change);
}

}  // namespace net

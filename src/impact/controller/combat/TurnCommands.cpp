/*
 * Leads a turn up to its processing and does the bookkeeping around it. The start of a turn resets
 * the session and then either has the turn processed at once or asks for a mini-game first. In the
 * second case the turn waits inside the request, and the result of the game sends it on.
 */
#include "impact/controller/combat/TurnCommands.h"

#include "impact/model/TurnProxy.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/MiniGameVO.h"

namespace impact {

using namespace kernel;

namespace {

// A positive number means that the target has the higher level. The outer bounds are tested first:
// -5 gives NAIVE, -4 to -2 EASY, -1 to 1 NORMAL, 2 to 4 HARD, and 5 EXTREME.
DifficultyE difficultyFor(int targetLevelsAhead) {
    if (targetLevelsAhead < -4) return DifficultyE::NAIVE;
    if (targetLevelsAhead < -1) return DifficultyE::EASY;
    if (targetLevelsAhead > 4) return DifficultyE::EXTREME;
    if (targetLevelsAhead > 1) return DifficultyE::HARD;
    return DifficultyE::NORMAL;
}

bool opensMiniGame(const TurnActionResultVO& turn) {
    const CombatMonsterVO& actor = *turn.getSource();
    return actor.canMakeAction() && actor.presentation == CombatMonsterVO::PLAYER_SLOT && turn.action() &&
           !turn.action()->miniGame().empty();
}

}  // namespace

void SortedTurnsCommand::execute(const std::vector<Ref<TurnActionResultVO>>& turns) {
    if (!turns.empty()) session().setRoundStarter(turns.front()->getSource());
}

void TurnStartCommand::execute(TurnActionResultVO* turn) {
    session().resetTurn();
    if (!opensMiniGame(*turn)) return sendKernel(KernelNotifications::PROCESS_TURN_COMMAND, turn);

    const DifficultyE difficulty = difficultyFor(turn->getTarget()->level() - turn->getSource()->level());
    sendKernel(KernelNotifications::REQUEST_MINI_GAME,
               {turn->action()->miniGame(), difficulty, turn->getSource(), turn});
}

void MiniGameResultCommand::execute(const MiniGameResultVO& game) {
    // Both writes come before the notification, so that the score is in place when the processing
    // starts.
    game.turnActionResult->data = numbers::toText(game.result);
    game.combatMonster->updateModifierValue(ModifiersE::SKILL_BASED_GAME_RESULT, game.result);
    sendKernel(KernelNotifications::PROCESS_TURN_COMMAND, game.turnActionResult);
}

void AttackResponseReceivedCommand::execute(TurnActionResultVO* turn) {
    proxy<TurnProxy>().compiledTurnInfo = turn;
}

void TurnOverCommand::execute(TurnActionResultVO* turn) {
    ActionVO* action = turn->action();
    // A turn may have no action, and then there is no use to count.
    if (!action) return;
    action->setActive(false);
    ++action->usageCount;
}

}  // namespace impact

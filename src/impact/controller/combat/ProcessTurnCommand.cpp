/*
 * Resolves one turn of a fight and sends the result as RESPONSE_ATTACK. The chosen action is
 * turned into effects in the session's queue; a first pass takes the early phases, and a full pass
 * takes what remains. Each effect that applies may change the turn's trend, mark a catch or set
 * off the waiting trigger effects. A side left without monsters ends the turn through
 * TurnCanceledError, which process catches, so the result is still sent.
 */
#include "impact/controller/combat/ProcessTurnCommand.h"

#include "impact/errors/TurnCanceledError.h"
#include "kernel/combat/AnimationList.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/combatEffects/effectActions/CatchEffectAction.h"
#include "kernel/combatEffects/formulas/DamageFormulas.h"
#include "kernel/combatEffects/manager/EffectManager.h"
#include "kernel/log/Logger.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "libraries/animationTree/AnimationTreeVO.h"

namespace impact {

using namespace kernel;

namespace {

/// A trigger without a limit that spawns effects feeds itself, and would keep a pass going for ever.
constexpr int MAX_EFFECTS_PER_PASS = 500;

// Gives null for an effect whose action is of another kind, and for one without an action.
const CatchEffectAction* catchAttemptOf(const CombatEffect& effect) {
    return dynamic_cast<const CatchEffectAction*>(effect.getAction());
}

void countDebuff(const CombatEffect& effect) {
    if (effect.getTargetType() == TargetTypeE::TARGET_OTHER_SINGLE) effect.getEffectContext().target().incDebuffCount();
    if (effect.getTargetType() == TargetTypeE::TARGET_SELF_SINGLE) effect.getEffectContext().source().incDebuffCount();
}

void logHealth(const char* role, const CombatMonsterVO& monster) {
    battleLines::technical(monster.logSide(), fmt::format("{} {}: {} ({:+})", role, monster.monster->logDebugTitle(),
                                                          monster.healthText(), monster.getHpDelta()));
}

}  // namespace

void ProcessTurnCommand::execute(TurnActionResultVO* turn) {
    turn_ = turn;
    actor_ = turn->getSource();
    target_ = turn->getTarget();
    actor_->usedSkill = turn->turnAction;
    battleLines::technical(BattleLog::NEUTRAL, "turn start for " + actor_->monster->logDebugTitle());

    process();
    publishEffects();
    sendKernel(KernelNotifications::RESPONSE_ATTACK, turn);
}

void ProcessTurnCommand::process() {
    // Only the first turn of a round is tied to the round's starter. The logic_error is not caught
    // here, so it leaves execute before any response is sent.
    if (session().nextTurn(*actor_) == 1 && session().getRoundStarter() != actor_.get()) {
        throw std::logic_error(
            fmt::format("Monster: {} is not allowed to start this round!", actor_->monster->logDebugTitle()));
    }
    session().setCurrentSourceMonster(*actor_);
    session().setCurrentTargetMonster(*target_);
    try {
        runSteps();
    } catch (const TurnCanceledError&) {
        // The monsters' flags tell the other modules what has happened.
    }
    // Stands after the catch, so that finished effects are cleared from a cancelled turn as well.
    session().removeFinishedEffects();
}

void ProcessTurnCommand::runSteps() {
    // A turn without an action is handled as SKIP and still passes through handleUseSkill, so its
    // effects are processed like those of any other turn.
    switch (turn_->action() ? turn_->action()->logType.value() : CombatActionTypeE::SKIP) {
        case CombatActionTypeE::USE_SKILL:
        case CombatActionTypeE::SKIP: handleUseSkill(false); break;
        case CombatActionTypeE::USE_FUNCTIONAL_ITEM: handleUseSkill(true); break;
        case CombatActionTypeE::SWAP_MONSTER: processEffects(Pass::PRE_PHASE); break;
        default: break;
    }
    processEffects(Pass::FULL);
}

// The right to act is checked twice, as the pre-phase pass can take it away. A monster that is
// frozen in that pass gets through the first check and fails the second; its action is then
// replaced by the empty one before useAction reads it. An item skips the first check and needs
// only a monster that is not disabled.
void ProcessTurnCommand::handleUseSkill(bool asItem) {
    if (!asItem && !actor_->canMakeAction()) forfeitAction();
    // Comes after the first check, so a forfeited action is seen here with the empty action's uid.
    for (const auto& effect : session().getCurrentEffects(*actor_)) effect->updateContinuousUse(actionUid());
    processEffects(Pass::PRE_PHASE);

    // That pass may have frozen or disabled the monster. A frozen one can still be given an item.
    const bool mayAct = asItem ? !actor_->isDisabled() : actor_->canMakeAction();
    if (!mayAct) forfeitAction();
    session().addEffects(useAction());
    PassiveAnimations::addAnimation(*actor_->monster, *target_->monster, PassiveAnimations::ACTION_MARKER);
}

CombatEffects ProcessTurnCommand::useAction() {
    CombatEffects effects = EffectManager::instance().getSkillEffects(*actor_, target_, turn_->action(), false);
    for (const auto& effect : effects) effect->useEffect(actionUid());
    return effects;
}

void ProcessTurnCommand::forfeitAction() {
    if (turn_->turnAction) turn_->turnAction->action = ActionVO::emptyAction();
    if (turn_->animationTree) turn_->animationTree->setSkipTree(true);
}

std::string ProcessTurnCommand::actionUid() const {
    return turn_->action() ? turn_->action()->uid : ActionVO::EMPTY;
}

// Takes effects from the queue until it is empty or the pass ends. In the full pass a side's
// defeat is remembered while the remaining effects still run, and the exception follows after the
// loop. In the pre-phase pass knock-outs are looked at only at the end; an exception there keeps
// the full pass from starting.
void ProcessTurnCommand::processEffects(Pass pass) {
    bool canceled = false;
    for (int taken = 0; session().hasEffects(); ++taken) {
        // With the limit at 500, effects number 0 to 499 are processed; if the queue still holds
        // any, the pass stops with a warning and leaves them there.
        if (taken == MAX_EFFECTS_PER_PASS) {
            Logger::instance().log(LogLevelE::WARNING, this, "effects keep spawning in a turn of " + actionUid());
            break;
        }
        const Ref<CombatEffect> effect = session().pollFirstEffect(target_->logSide());
        if (pass == Pass::PRE_PHASE && effect->getOrder() > EffectPhaseTypeE::POST) {
            // The effect has already been taken from the queue, so it is put back for the full
            // pass.
            session().pushBack(*effect);
            break;
        }
        // A successful catch leaves the pass at once: later effects stay queued, and neither the
        // knock-out check nor the exception follows.
        if (processEffect(*effect)) return;
        if (pass == Pass::FULL && !canceled) canceled = checkAndHandleKnockedOut();
    }
    if (canceled || checkAndHandleKnockedOut()) throw TurnCanceledError();
}

bool ProcessTurnCommand::concernsTurn(const CombatEffect& effect) const {
    const EffectContext& context = effect.getEffectContext();
    const auto takesPart = [this](const CombatMonsterVO* monster) {
        return actor_->hasSameId(monster) || target_->hasSameId(monster);
    };
    return takesPart(context.getSourceMonsterStatus()) || takesPart(context.getTargetMonsterStatus());
}

// Returns true only when the target has been caught. An effect with a trigger is not applied here,
// just handed on for the next round; processTriggerEffects runs such effects after each effect
// without a trigger, even if that one did not apply.
bool ProcessTurnCommand::processEffect(CombatEffect& effect) {
    effect.setTurn(*actor_, *target_);
    effect.getEffectContext().setOpponent(target_);
    if (!concernsTurn(effect)) return false;

    if (!effect.hasTrigger()) {
        if (effect.apply(session())) {
            if (catchAttemptOf(effect) && catchAttemptOf(effect)->isCaught()) {
                target_->isCaught = true;
                return true;
            }
            noteOutcome(effect);
        }
        processTriggerEffects();
        battleLines::technical(BattleLog::NEUTRAL, "hp after effect:");
        logHealth("source", *actor_);
        logHealth("target", *target_);
    }
    session().addForNextRound(effect);
    return false;
}

void ProcessTurnCommand::noteOutcome(const CombatEffect& effect) {
    // A successful catch has returned before this call, so a catch attempt seen here has failed.
    if (const CatchEffectAction* failedAttempt = catchAttemptOf(effect)) {
        target_->convertMissedBy = failedAttempt->convertMissed();
        turn_->setTurnTrend(TurnTrend::DODGE);
    }
    if (const auto* hit = dynamic_cast<const DamagePointsFormula*>(effect.getFormula()))
        turn_->setTurnTrend(hit->trend());
    if (effect.getType() == EffectTypeE::DEBUFF) countDebuff(effect);
}

void ProcessTurnCommand::processTriggerEffects() {
    const CombatEffects effects = session().getAllEffects();
    if (effects.empty()) return;
    battleLines::technical(target_->logSide(), fmt::format("process {} trigger effect(s)", effects.size()));

    for (const auto& effect : effects) {
        if (!effect->hasTrigger()) continue;
        effect->setTurn(*actor_, *target_);
        const CombatMonsterVO* subject = effect->getEffectContext().getTargetMonsterStatus();
        // A dead monster's triggers are passed over, except those that wait for the knock-out
        // itself. An effect without a target monster is not applied.
        if (subject && (!subject->isDead || effect->awaitsKnockOut())) effect->apply(session());
    }
}

// Checks both sides without stopping at the first, so a double knock-out marks both monsters. An
// active monster at 0 HP is marked dead and loses its effects either way, but the result is true
// only if its team has nobody in rest.
bool ProcessTurnCommand::checkAndHandleKnockedOut() {
    bool cancels = false;
    for (const CombatSideE side : {CombatSideE::SELF, CombatSideE::OPPONENT}) {
        const CombatMonsterTeamVO& team = *session().getMonsterTeam(side);
        if (team.active()->getCurrentHP() < 1) {
            team.active()->isDead = true;
            session().removeEffectsOf(*team.active());
            cancels = cancels || team.rest.empty();
        }
    }
    return cancels;
}

}  // namespace impact

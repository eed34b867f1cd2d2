/*
 * Decides whether an effect takes place and carries it out through its formula, action and spawned
 * effects, which share one context. Within a turn, setTurn must come before apply, since the
 * triggers, conditions and spawned copies read the acting monster and its target from that
 * context. The counters moved by useEffect, updateContinuousUse and nextTurn determine when a
 * lasting effect is due and when it is finished. Passive effects have two further entry points
 * that work outside turns and bypass most of these checks.
 */
#include "kernel/combatEffects/CombatEffect.h"

#include "kernel/combat/AnimationList.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/combatEffects/conditions/Conditions.h"
#include "kernel/combatEffects/effectActions/EffectActions.h"
#include "kernel/combatEffects/formulas/DamageFormulas.h"
#include "kernel/combatEffects/formulas/HealingFormulas.h"
#include "kernel/combatEffects/interfaces/ICombatSession.h"
#include "kernel/combatEffects/trigger/Triggers.h"
#include "kernel/utils/NumberUtils.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

template <class Kind, class Rule>
bool isA(const Rule* rule) {
    // A null rule gives false, so callers may test a formula, action or trigger that the effect
    // lacks.
    return dynamic_cast<const Kind*>(rule);
}

}  // namespace

std::string CombatEffect::buildKey(const std::string& id, const CombatMonsterVO& source, const CombatMonsterVO* target,
                                   std::string_view withoutTarget) {
    if (!target && withoutTarget.empty()) {
        throw std::invalid_argument("Create active effect without target monster! " + id);
    }
    return fmt::format("{}|{}|{}", id, source.id(), target ? target->id() : std::string(withoutTarget));
}

CombatEffect::CombatEffect(std::string key, EffectDefinition definition, ActionVO& avo, CombatMonsterVO& source,
                           CombatMonsterVO* target)
    : key_(std::move(key)),
      definition_(std::move(definition)),
      avo_(avo),
      effectIndex_(NumberUtils::incrementAndGet()) {
    context_.setEffectStatus(this);
    context_.setSourceMonsterStatus(source);
    context_.setTargetMonsterStatus(target);
}

void CombatEffect::destructor() {
    // Only this effect's own references are dropped. Copies made by copyFor hold their own
    // definition.
    definition_.formula = nullptr;
    definition_.condition = nullptr;
    definition_.trigger = nullptr;
    definition_.action = nullptr;
    definition_.spawnEffects.clear();
}

bool CombatEffect::isMiniGame() const {
    return !avo_->miniGame().empty();
}

bool CombatEffect::awaitsKnockOut() const {
    return isA<KoedTrigger>(getTrigger());
}

void CombatEffect::setTurn(CombatMonsterVO& actor, CombatMonsterVO& target) {
    context_.setTurnSourceMonsterStatus(actor);
    context_.setTurnTargetMonsterStatus(target);
}

bool CombatEffect::apply(ICombatSession& session) {
    if (!context_.getTargetMonsterStatus()) return false;

    const bool formulaApplies = mayApply(getFormula());
    // The formula runs before the action because both work on the same context, where the formula
    // has by then left its result.
    if (formulaApplies) getFormula()->calculateAndUpdateEffectContext(context_);
    const bool actionApplies = mayApply(getAction());
    const bool actionWorked = actionApplies && getAction()->run(context_, session);
    const bool spawns = mayApply(!spawnEffects().empty());
    if (spawns) session.addEffects(spawnEffectsFromTemplate());
    // An action that was allowed but whose run returned false still counts here: the effect is
    // flagged and reported as applied, but that action alone brings no animation.
    if (!formulaApplies && !actionApplies && !spawns) return false;

    // The server flags the turn's target too, whomever the effect works on.
    CombatMonsterVO& turnTarget = *session.getCurrentTargetMonster();
    // While the effect's own target carries this flag, isDue refuses a ROUND or EVERY_X_ROUNDS
    // effect, which keeps it from applying twice in a turn.
    turnTarget.addFlag(key_);
    if ((formulaApplies || actionWorked) && animatesInTurnAgainst(turnTarget)) recordAnimation();
    if (isA<HealingHealthbasedFormula>(getFormula()) && awaitsKnockOut()) context_.target().addRevived(key_);
    return true;
}

// The order matters: a condition may draw even for a part that the effect lacks, a trigger may not.
bool CombatEffect::mayApply(bool hasPart) {
    // Evaluation stops at the first refusal. A failing validator therefore prevents the
    // condition's draw, whereas a missing part prevents only the trigger's. Reordering these terms
    // would change the number of draws and put the seed out of step with the server.
    return validateActions() && isValid() && hasPart && (!hasTrigger() || getTrigger()->canTrigger(context_));
}

bool CombatEffect::validateActions() const {
    const auto& validators = context_.source().getEffectActionValidators();
    return std::all_of(validators.begin(), validators.end(),
                       [this](const auto& validator) { return validator->isValid(*this); });
}

bool CombatEffect::isValid() {
    if (context_.source().isDisabled() && !isPassive()) return false;
    // The condition is asked before isDue, so it may draw even in a turn in which the effect turns
    // out not to be due.
    if (hasCondition() && !getCondition()->isMet(context_)) return false;
    return getType() == EffectTypeE::DIRECT || isDue();
}

bool CombatEffect::isDue() {
    const double length = getMaxContinuous();
    if (getContinuousType() == ContinuousTypeE::ROUND) {
        // With a length of 3, two turns after the last use the progress is 2/3. The effect is
        // still due at turn 3 and no longer at turn 4.
        progress_ = (turnCounter_ - lastUsedTurn_) / length;
        return turnCounter_ <= length && !isAppliedInCurrentTurn(context_.target());
    }
    if (getContinuousType() == ContinuousTypeE::EVERY_X_ROUNDS) {
        // With a length of 3 the effect is due on turns 3, 6 and 9, but not on turn 0. On turn 4
        // the remainder is 1 and the progress 2/3, the share of the wait that is left.
        const double sinceLastTime = std::fmod(turnCounter_, length);
        progress_ = (length - sinceLastTime) / length;
        return sinceLastTime == 0 && turnCounter_ != 0 && !isAppliedInCurrentTurn(context_.target());
    }
    // Continuous use needs at least one repetition of the skill. The remaining kinds, and an
    // effect without a kind, are due whenever they are asked.
    return getContinuousType() != ContinuousTypeE::CONTINUOUS_USE || continuousUseCount_ > 0;
}

void CombatEffect::applyNonCombat() {
    // Neither the validators, the trigger nor the source's disabled state is consulted here, and
    // no flag is set, so every call calculates again.
    if (!appliesOutsideTurns(ContinuousTypeE::INFINITE) || !getFormula()) return;
    getFormula()->calculateAndUpdateEffectContext(context_);
    recordAnimation();
}

void CombatEffect::applyBlock(ICombatSession& session) {
    if (!appliesOutsideTurns(ContinuousTypeE::COMBAT) || !isA<BlockPassiveSkillsEffectAction>(getAction())) return;
    if (getAction()->run(context_, session)) recordAnimation();
}

bool CombatEffect::appliesOutsideTurns(ContinuousTypeE continuousType) {
    if (!isPassive() || getContinuousType() != continuousType || !context_.getTargetMonsterStatus()) return false;
    // The condition comes last, so an effect of the wrong kind or without a target never causes a
    // draw.
    return !hasCondition() || getCondition()->isMet(context_);
}

CombatEffects CombatEffect::spawnEffectsFromTemplate() const {
    CombatEffects copies;
    for (const auto& spawnTemplate : spawnEffects()) copies.push_back(spawnTemplate->copyFor(context_));
    return copies;
}

Ref<CombatEffect> CombatEffect::copyFor(const CombatContext& turn) const {
    CombatMonsterVO& source = context_.source();
    const bool sourceActs = source.hasSameId(turn.getTurnSourceMonsterStatus());
    // Self and other are seen from the effect's source, which need not be the acting monster. If
    // the source is the turn's target, TARGET_OTHER_SINGLE lands on the actor and
    // TARGET_SELF_SINGLE on the source itself.
    const bool landsOnActor =
        getTargetType() == (sourceActs ? TargetTypeE::TARGET_SELF_SINGLE : TargetTypeE::TARGET_OTHER_SINGLE);
    CombatMonsterVO* target = landsOnActor ? turn.getTurnSourceMonsterStatus() : turn.getTurnTargetMonsterStatus();

    // A passive copy may lack a target, and its key then ends in "passive". For any other copy a
    // missing target makes buildKey throw.
    const std::string key = buildKey(effectId(), source, target, isPassive() ? "passive" : "");
    const auto copy = make<CombatEffect>(key, definition_, *avo_, source, target);
    copy->passiveAnimation_ = passiveAnimation_;
    copy->announce();
    return copy;
}

void CombatEffect::announce() const {
    const CombatMonsterVO* target = context_.getTargetMonsterStatus();
    if (!target || !getContinuousType()) return;
    battleLines::localized(target->logSide(), "effectAppliedTo", {title(), target->monster->logTitle()});
}

bool CombatEffect::animatesInTurnAgainst(const CombatMonsterVO& turnTarget) const {
    // An effect that works on the actor is normally not animated during the turn. Damage over time
    // and self-inflicted damage are the exceptions.
    return context_.target().hasSameId(&turnTarget) || isA<DamageOverTimeEffectAction>(getAction()) ||
           isA<SelfDamagePointsFormula>(getFormula());
}

void CombatEffect::recordAnimation() const {
    if (passiveAnimation_.empty()) return;
    PassiveAnimations::addAnimation(*context_.source().monster, *context_.target().monster, passiveAnimation_,
                                    togglesAnimationTarget_);
}

bool CombatEffect::isAppliedInCurrentTurn(const CombatMonsterVO& monster) const {
    return monster.hasFlag(key_);
}

bool CombatEffect::isFinished() const {
    if (getType() == EffectTypeE::DIRECT) return true;
    // The count falls to -1 when the chain of uses breaks. Kinds other than this one and ROUND
    // never finish by themselves.
    if (getContinuousType() == ContinuousTypeE::CONTINUOUS_USE) return continuousUseCount_ < 0;
    return getContinuousType() == ContinuousTypeE::ROUND && turnCounter_ >= getMaxContinuous();
}

void CombatEffect::useEffect(const std::string& skillId) {
    // A reused ROUND effect starts its full length again. The reset must precede the assignment to
    // lastUsedTurn_, or the progress would be measured from the old turn.
    if (getContinuousType() == ContinuousTypeE::ROUND) turnCounter_ = 0;
    ++useCount_;
    lastUsedTurn_ = turnCounter_;
    lastUsedSkill_ = skillId;
    if (hasTrigger()) getTrigger()->resetLimits(context_.source());
}

void CombatEffect::updateContinuousUse(const std::string& skillId) {
    // Call this before useEffect, which overwrites the remembered skill. After a use of "a",
    // another "a" raises the count from 0 to 1, while "b" sets it to -1. An effect that was never
    // used has no remembered skill and also gets -1.
    continuousUseCount_ = lastUsedSkill_ == skillId ? continuousUseCount_ + 1 : -1;
}

int CombatEffect::nextTurn() {
    if (hasTrigger()) getTrigger()->resetTurn();
    return ++turnCounter_;
}

int CombatEffect::getUseCount() const {
    // Five uses count as 3 with a maximum of 3, as 5 with a maximum of -1, and as 1 with a maximum
    // of 0.
    return std::max(1, getMaxContinuous() < 0 ? useCount_ : std::min(useCount_, getMaxContinuous()));
}

void CombatEffect::updateEffectIndex() {
    if (getContinuousType() != ContinuousTypeE::CONTINUOUS_USE) effectIndex_ = NumberUtils::incrementAndGet();
}

std::string CombatEffect::headline() const {
    return avo_->description();
}

std::string CombatEffect::title() const {
    return avo_->title();
}

std::string CombatEffect::sourceId() const {
    return avo_->source->id();
}

std::string CombatEffect::atlasName() const {
    return avo_->source->atlasName();
}

std::string CombatEffect::textureName() const {
    return avo_->source->textureName();
}

void CombatEffect::setPassiveAnimation(std::string name, bool toggleTarget) {
    passiveAnimation_ = std::move(name);
    togglesAnimationTarget_ = toggleTarget;
}

std::string CombatEffect::hpChangeAnimationName() const {
    return passiveAnimation_.empty() ? PassiveAnimations::ACTION_MARKER : passiveAnimation_;
}

}  // namespace kernel

/*
 * Decides whether a waiting effect fires: the base checks the limit, asks the kind about its event
 * and counts the firing on the source monster, while the chance trigger replaces all that with a
 * draw.
 */
#include "kernel/combatEffects/trigger/Triggers.h"

#include "kernel/combat/Seed.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"

namespace kernel {

bool Trigger::canTrigger(const EffectContext& context) {
    // The limit is checked first, so a spent trigger does not reach `isApplicable`, which may
    // change state.
    if (!isCountInRange(context) || !isApplicable(context)) return false;
    context.source().increaseUsageCount(triggerId_, CounterTypeE::TRIGGER);
    return true;
}

bool Trigger::isCountInRange(const CombatContext& context) const {
    return maxCount_ < 0 || context.source().getUsageCount(triggerId_, CounterTypeE::TRIGGER) < maxCount_;
}

void Trigger::resetLimits(CombatMonsterVO& sourceMonster) const {
    sourceMonster.removeUsageCount(triggerId_, CounterTypeE::TRIGGER);
}

bool ChanceTrigger::canTrigger(const EffectContext&) {
    // With a count of 30, a draw of 0.25 fires and one of 0.5 does not.
    return Seed::instance().random() * 100 < maxCount();
}

bool DealsDamagePointsTrigger::isApplicable(const EffectContext& context) {
    if (!context.target().hasSameId(context.getTurnSourceMonsterStatus())) return false;
    const int dealt = context.target().getDamageDealt();
    // Compares and remembers in one step: totals of 10, 10 and 25 give true, false and true.
    return dealt > std::exchange(damageSeen_, dealt);
}

bool ReceivesDamagePointsTrigger::isApplicable(const EffectContext& context) {
    return context.source().thisRoundReceivedDamage() > 0;
}

bool KoedTrigger::isApplicable(const EffectContext& context) {
    return context.source().isDead;
}

bool UseKindSkillTrigger::isApplicable(const EffectContext& context) {
    const ActionVO* action = context.source().usedAction();
    // An effect already applied in this turn does not fire again for the same skill.
    return !context.effect().isAppliedInCurrentTurn(context.source()) && action && action->kind == kind_;
}

}  // namespace kernel

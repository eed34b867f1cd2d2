/*
 * Carries out the effects that act on a monster directly instead of through a formula: status
 * marks, cancelling, blocking, knock-out and damage over time. The actions take the target and the
 * effect from the context, and the marks are stored on the target under the effect's id. Knock-out
 * and damage over time share `inflict`, so their health changes are rounded, logged and animated
 * alike.
 */
#include "kernel/combatEffects/effectActions/EffectActions.h"

#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/combatEffects/interfaces/ICombatSession.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

void cancelAll(EffectTypeE type, const CombatMonsterVO& target, ICombatSession& session) {
    session.removeEffectsByType(type, target);
    battleLines::technical(target.logSide(), fmt::format("{} canceled all {}s", target.monster->logDebugTitle(),
                                                         EffectTypeE::enumToConfig(type)));
}

void inflict(const std::string& kind, double change, const EffectContext& context) {
    CombatMonsterVO& target = context.target();
    // The lines go to the side opposite the target's own.
    const int side = -target.logSide();
    battleLines::technical(side, fmt::format("health points before {}: {}", kind, target.healthText()));
    battleLines::figure(side, kind + " result: ", change);
    // Losses are negative, so rounding up shrinks them: -7.5 takes 7 points, and a loss below one
    // point takes none. The figure logged above is the unrounded one.
    target.applyHealthPointChanges(std::ceil(change), context.effect().hpChangeAnimationName());
    battleLines::technical(side, fmt::format("health points after {}: {}", kind, target.healthText()));
}

}  // namespace

bool FreezeEffectAction::run(const EffectContext& context, ICombatSession&) {
    context.target().addFrozen(context.effect().getId());
    return true;
}

bool ConfuseEffectAction::run(const EffectContext& context, ICombatSession&) {
    context.target().addConfused(context.effect().getId());
    return true;
}

bool DisableEffectAction::run(const EffectContext& context, ICombatSession&) {
    context.target().addDisabled(context.effect().getId());
    return true;
}

bool CancelAllBuffsEffectAction::run(const EffectContext& context, ICombatSession& session) {
    cancelAll(EffectTypeE::BUFF, context.target(), session);
    return true;
}

bool CancelAllDebuffsEffectAction::run(const EffectContext& context, ICombatSession& session) {
    cancelAll(EffectTypeE::DEBUFF, context.target(), session);
    return true;
}

bool KnockOutEffectAction::run(const EffectContext& context, ICombatSession&) {
    inflict("ko", -context.target().getCurrentHPasInt(), context);
    return true;
}

bool BlockPassiveSkillsEffectAction::run(const EffectContext& context, ICombatSession&) {
    // The action itself is the validator; the target asks its `isValid` about effects.
    context.target().addEffectValidator(*this);
    return true;
}

bool BlockPassiveSkillsEffectAction::isValid(const EffectStatus& status) const {
    // Effects that are not passive pass. A passive one passes only if its action is a block of
    // either kind, so one block does not shut out another. An effect without an action fails the
    // cast and is kept out.
    return !status.isPassive() || dynamic_cast<const BlockPassiveSkillsEffectAction*>(status.getAction());
}

bool DamageOverTimeEffectAction::run(const EffectContext& context, ICombatSession& session) {
    CombatMonsterVO& target = context.target();
    const CombatEffect& effect = context.effect();
    // Cleared before the check, so the mark survives only a run that deals damage.
    target.removeBurning(effect.getId());
    // Only the target's own turn counts, and only once, however often the effect is processed in
    // it.
    if (!target.hasSameId(session.getCurrentSourceMonster()) || effect.isAppliedInCurrentTurn(target)) return false;

    // With a maximum of 150 and α at 5 the change is -7.5.
    inflict(kind_, numbers::toInt32(target.getMaxHealth()) * alpha() / 100 * -1, context);
    target.addBurning(effect.getId());
    return true;
}

}  // namespace kernel

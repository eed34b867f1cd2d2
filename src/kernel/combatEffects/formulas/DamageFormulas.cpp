/*
 * Works out how much health a hit, a recoil or a damage tick takes, applies it to the target of
 * the context and returns it as a negative number. A hit runs its five factor formulas one after
 * another, judges the outcome, and only then changes the target's health and adds to the source's
 * damage total. Recoil later reads such a total from the monster that it strikes, so it has to run
 * after the hits it charges for.
 */
#include "kernel/combatEffects/formulas/DamageFormulas.h"

#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

/// A monster can hit through a passive effect before it has acted, or after a skip or a swap.
std::string titleOfHit(const EffectContext& context) {
    // An action can exist without a source, and then too the title of the effect names the hit.
    const ActionVO* action = context.source().usedAction();
    return action && action->source ? action->title() : context.effect().title();
}

}  // namespace

double DamagePointsFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    CombatMonsterVO& source = context.source();
    const int side = -context.target().logSide();
    const auto evaluate = [&](const char* label, Formula& factor) {
        return battleLines::figure(side, label, factor.calculateAndUpdateEffectContext(context));
    };

    // Each factor gets its own statement because C++ does not fix the order in which the operands
    // of one product are evaluated, and these calls draw from the seed and write battle lines.
    const double base = evaluate("modifiedSkillBaseDamage:", *baseDamage_);
    const double element = evaluate("monsterElementAttribute:", *elementFactor_);
    const double attribute = evaluate("damageScalingAttribute:", *attributeFactor_);
    const double crit = evaluate("critScalingAttribute:", *critFactor_);
    const double dodge = evaluate("dodgeScalingAttribute:", *dodgeFactor_);
    const double additional = source.getModifierValue(ModifiersE::ADDITIONAL_DAMAGE_SCALING);
    battleLines::figure(side, "additionalDamageScaling:", additional);
    // This has to come before the health change, which is told through trend_ whether the hit was
    // critical.
    judge(context, crit, dodge);

    // Rounding down happens before the critical multiplier, so a critical hit can end in a
    // fraction: a product of 45.9 with a multiplier of 1.5 gives 45 * 1.5 = 67.5, not 68. A dodge
    // makes the whole product zero.
    const double result = std::floor(base * element * attribute * additional * dodge) * crit * -1;
    battleLines::figure(side, "result:", result);
    context.target().applyHealthPointChanges(result, context.effect().hpChangeAnimationName(),
                                             trend_ == TurnTrend::CRITICAL);
    // What counts is the computed damage, not the health that the target really lost.
    source.addDamageDealt(numbers::toInt32(std::abs(result)));
    battleLines::localized(
        side, "actionDealsDamage",
        {source.monster->logTitle(), titleOfHit(context), numbers::toText(std::floor(std::abs(result)))});
    return result;
}

void DamagePointsFormula::judge(const EffectContext& context, double critFactor, double dodgeFactor) {
    const int side = -context.target().logSide();
    // The formula object keeps its trend between hits, so an ordinary hit must clear the last one.
    trend_ = TurnTrend::DEFAULT;
    // The dodge is tested first, so a hit that drew a critical but was dodged is reported as a
    // dodge only.
    if (dodgeFactor == 0) {
        trend_ = TurnTrend::DODGE;
        battleLines::localized(side, "dodges", {context.target().monster->logTitle()});
    } else if (critFactor == context.source().getModifierValue(ModifiersE::CRIT_DAMAGE)) {
        trend_ = TurnTrend::CRITICAL;
        battleLines::localized(side, "dealsCritical", {context.source().monster->logTitle()});
    }
}

double SelfDamagePointsFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    CombatMonsterVO& payer = context.target();
    const int side = -payer.logSide();
    // Rounding comes before the sign, in the payer's favour: 55 damage dealt at α = 0.25 and β = 0
    // is 13.75, which costs 13. Rounding the negative number down would cost 14.
    const double change = std::floor(payer.getDamageDealt() * alpha() + beta()) * -1;

    battleLines::technical(side, "health points before self damage: " + payer.healthText());
    battleLines::figure(side, "self damage result: ", change);
    payer.applyHealthPointChanges(change, context.effect().hpChangeAnimationName());
    battleLines::technical(side, "health points after self damage: " + payer.healthText());
    battleLines::technical(side, "health points after self damage as int: " + payer.wholeHealthText());
    battleLines::technical(side, fmt::format("Is dead: {}", payer.isDead));
    return change;
}

double ContinuousDamageFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    const double strength = context.source().getModifierValue(ModifiersE::CONTINOUS_DAMAGE);
    const double scale = MaxHPScalingAttributeFormula::scaleOf(context.target());
    // The strength comes from the source but the health scale from the target. With the defaults,
    // a scale of 350 and a strength of 1 give -(0.05 * 350) = -17.5, which is passed on unrounded.
    const double change = (getDefault("γ") * scale * strength * alpha() + beta()) * -1;
    context.target().applyHealthPointChanges(change, context.effect().hpChangeAnimationName());
    return change;
}

}  // namespace kernel

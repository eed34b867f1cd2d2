/*
 * Restores health through one fixed sequence: check that the effect has not yet applied this turn,
 * ask the subclass for the amount, apply it, then let the subclass decide what follows. The
 * subclasses differ in whose health and healing modifier they use, in how they round, and in
 * whether they announce the healing, revive the target or report it to analysis.
 */
#include "kernel/combatEffects/formulas/HealingFormulas.h"

#include "kernel/analysis/Dudiz.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/combatEffects/formulas/DamageFactors.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

constexpr int FULL_HEAL_PERCENTAGE = 100;

double healingOf(const CombatMonsterVO& monster) {
    return monster.getModifierValue(ModifiersE::HEALING);
}

}  // namespace

double HealingFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    CombatMonsterVO& target = context.target();
    // Leaving here also skips afterHealing, so a repeated application neither announces nor
    // revives.
    if (context.effect().isAppliedInCurrentTurn(target)) return 0;

    const double healed = amount(context);
    // Taken before the change is applied, because announce needs the old value to work out what
    // was restored.
    const double healthBefore = target.getCurrentHP();
    battleLines::technical(target.logSide(), "health points before heal: " + target.healthText());
    battleLines::figure(target.logSide(), "heal result: ", healed);
    target.applyHealthPointChanges(healed, context.effect().hpChangeAnimationName());
    battleLines::technical(target.logSide(), "health points after heal: " + target.healthText());
    afterHealing(context, healed, healthBefore);
    return healed;
}

void HealingFormula::afterHealing(const EffectContext& context, double healed, double healthBefore) const {
    announce(context, healthBefore);
    // An amount of zero leaves a dead target dead.
    if (healed > 0) context.target().isDead = false;
}

void HealingFormula::announce(const EffectContext& context, double healthBefore) {
    const CombatMonsterVO& target = context.target();
    // Measured from the health before and after, not from the computed amount, so it shows what
    // the target really gained. A rise from 80 to 100 with a maximum of 120 is 16.67 percent,
    // shown as 16.
    const double percentage = std::floor(100 * std::abs(target.getCurrentHP() - healthBefore) / target.getMaxHealth());
    battleLines::localized(target.logSide(), target.hasSameId(&context.source()) ? "healsSelf" : "healsOther",
                           {target.monster->logTitle(), StringUtils::formatPercent(percentage)});
}

double HealingHealthbasedFormula::amount(const EffectContext& context) const {
    const CombatMonsterVO& healer = context.source();
    // A skill without damage would otherwise heal for nothing, so zero stands for a full heal.
    const int percentage = healer.usedDamage() == 0 ? FULL_HEAL_PERCENTAGE : healer.usedDamage();
    // With the defaults a figure of 50 gives 50 / 100 * 1 + 0 = 0.5; on a health scale of 350 and
    // a healing modifier of 1 that restores 175.
    const double share = percentage / getDefault("ε") * getDefault("δ") + getDefault("ζ");
    return std::floor(share * MaxHPScalingAttributeFormula::scaleOf(healer) * healingOf(healer) * alpha() + beta());
}

double HealingMaxhpBasedFormula::amount(const EffectContext& context) const {
    return std::floor(healingOf(context.source()) * MaxHPScalingAttributeFormula::scaleOf(context.source()) * alpha());
}

double HealingMedipackbasedFormula::calculateEffect(const CombatMonsterVO& target, bool external) const {
    const double maximum = external ? target.lastMaxHp() : target.getMaxHealth();
    // The healing modifier is the target's own, and it is applied before the cap. With a modifier
    // of 1, a maximum of 350 and α = 0.33, the 115.5 points round up to 116, while β = 100 would
    // hold them at 100.
    return std::ceil(numbers::min(healingOf(target) * maximum * alpha(), beta()));
}

// Replaces the default step entirely, which is why isDead stays untouched here.
void HealingMedipackbasedFormula::afterHealing(const EffectContext& context, double healed, double healthBefore) const {
    announce(context, healthBefore);

    const CombatMonsterVO& target = context.target();
    // The amount received is the computed one, while the total is read after the change, so the
    // two need not differ by exactly the health gained.
    Dudiz::hook().commit(Dudiz::MonsterHeal{.monsterSku = target.monster->sku(),
                                            .monsterLevel = target.level(),
                                            .hpReceived = healed,
                                            .hpTotal = target.getCurrentHP(),
                                            .hpMax = target.getMaxHealth(),
                                            .itemId = context.effect().effectId(),
                                            .itemsLeft = context.effect().avo().availableCount()});
}

double HealingRegenerationratebasedFormula::amount(const EffectContext& context) const {
    const double rate = context.source().getModifierValue(ModifiersE::REGENERATION_RATE);
    // β is added after the healing modifier and so is not scaled by it: 2 * 10 * 1.5 + 5 = 35.
    return std::floor(alpha() * rate * healingOf(context.source()) + beta());
}

}  // namespace kernel

/*
 * Computes new modifier values for a monster and tells the player about them. `ModifierFormula`
 * fixes the sequence of reading the slot, asking `changed` for the new value, writing it and
 * announcing it, while subclasses vary the monster and the calculation. The formula for all four
 * attributes stands apart, since it writes several slots at once.
 */
#include "kernel/combatEffects/formulas/AttributeFormulas.h"

#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {

double ModifierFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    CombatMonsterVO& monster = subject(context);
    const double old = monster.getModifierValue(slot_);
    // Called just once per application: the stacked version sets a flag on the monster, so a
    // second call would give another result.
    const double value = changed(old, context);

    // Both values are passed in, so the order affects where the line appears, not what it says.
    if (lines_.beforeWrite) announce(context.target(), old, value);
    monster.updateModifierValue(slot_, value);
    if (!lines_.beforeWrite) announce(context.target(), old, value);
    return value;
}

void ModifierFormula::announce(const CombatMonsterVO& target, double old, double value) const {
    // Also silent if the value is unchanged or not a number, for which `islessgreater` is false.
    if (lines_.raised.empty() || !std::islessgreater(value, old)) return;

    std::vector<std::string> arguments{target.monster->logTitle()};
    if (lines_.withPercentage)
        arguments.push_back(StringUtils::formatPercent(std::floor(100 * std::abs(value - old) / old)));
    battleLines::localized(target.logSide(), value > old ? lines_.raised : lines_.lowered, arguments);
}

double StackedModifierFormula::changed(double old, const EffectContext& context) const {
    // Modifiers start afresh each turn, so the first application rebuilds the whole stack and
    // later ones add a single step. With α 1.1, three uses and an old value of 100, the first
    // gives 133.1 before β. β is added once, whatever the count.
    const bool firstInTurn = subject(context).addFlag(context.effect().getId());
    const double factor = firstInTurn ? std::pow(alpha(), context.effect().getUseCount()) : alpha();
    return factor * old + beta();
}

double RegenerationrateDamageAttributeFormula::changed(double, const EffectContext& context) const {
    // Reads another slot as it stands now, so a later change of the rate in this turn is not
    // picked up.
    return context.target().getModifierValue(ModifiersE::REGENERATION_RATE) * alpha() + beta();
}

double ContinuousUseAttributeFormula::changed(double, const EffectContext& context) const {
    // Ignores the old value, so repeated application does not compound: α 0.1 and a count of 3
    // give 1.3.
    return 1 + alpha() * context.effect().getContinuousUseCount() + beta();
}

double EvilAttributesChangeFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    CombatMonsterVO& target = context.target();
    for (const ModifiersE slot :
         {ModifiersE::LUCK, ModifiersE::HEALTH, ModifiersE::REGENERATION_RATE, ModifiersE::DAMAGE}) {
        target.updateModifierValue(slot, target.getModifierValue(slot) * alpha());
    }
    // One text serves all four lines because the factor is shared; α 1.5 gives 50.
    const std::string percentage = StringUtils::formatPercent(std::floor(100 * (alpha() - 1)));
    for (const char* key : {"luckIncreased", "healthIncreased", "rrIncreased", "damageIncreased"}) {
        battleLines::localized(target.logSide(), key, {target.monster->logTitle(), percentage});
    }
    return 0;
}

}  // namespace kernel

/*
 * Turns the modifiers of the two monsters in a context into the numbers that the damage and
 * healing formulas work with. The mini-game score feeds the base damage of the skill. The element
 * comparison serves twice: as a factor of its own, and as a silent weight on the critical and
 * dodge chances. The mini-game, critical and dodge formulas may each take a number from the shared
 * Seed, so the order in which they run, and whether they draw at all, decides what later draws
 * return.
 */
#include "kernel/combatEffects/formulas/DamageFactors.h"

#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/combat/Seed.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/utils/ConfigUtils.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

constexpr double OPPONENT_GAME_MINIMUM = 0.65;
constexpr double OPPONENT_GAME_SPREAD = 0.35;
constexpr double MAX_CHANCE = 0.6;
constexpr double CHANCE_AT_AVERAGE_LUCK = 0.1;

/// Luck counts relative to the average of the monster's four attributes.
double chanceByLuck(const CombatMonsterVO& monster) {
    // With a power of 400 the average is 100, so a luck of 150 gives 150 / 100 * 0.1 = 0.15. The
    // result is not capped here; drawAgainst does that once the bonuses and the element factor are
    // in.
    return monster.getModifierValue(ModifiersE::LUCK) / numbers::round(monster.power() / 4) * CHANCE_AT_AVERAGE_LUCK;
}

double elementFactor(const CombatContext& context, bool inverted) {
    // Asking getResultByContext and not calculateAndUpdateEffectContext keeps the word about the
    // attack from being shown again for each chance.
    const auto elements = make<MonsterElementAttributeFormula>();
    elements->inverted = inverted;
    return elements->getResultByContext(context);
}

bool drawAgainst(double chance) {
    // The draw is taken even when the chance is zero, so the seeded sequence moves on with each
    // call. A chance of 0.9 counts as 0.6.
    return Seed::instance().random() <= numbers::min(MAX_CHANCE, chance);
}

}  // namespace

double SkillBasedGameAttributeFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    double score = 1;
    if (context.effect().isMiniGame()) {
        // Only the opponent's slot draws; the other score comes from a modifier and leaves the
        // seeded sequence alone. A draw of 0.5 scores 0.65 + 0.35 * 0.5 = 0.825.
        score = context.source().presentation == CombatMonsterVO::OPPONENT_SLOT
                    ? OPPONENT_GAME_MINIMUM + OPPONENT_GAME_SPREAD * Seed::instance().random()
                    : context.source().getModifierValue(ModifiersE::SKILL_BASED_GAME_RESULT);
    }
    return alpha() * score + beta();
}

double ModifiedSkillBaseDamageFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    const CombatMonsterVO& source = context.source();
    const CombatMonsterVO& target = context.target();
    const auto logged = [&](const char* label, double value) {
        return battleLines::figure(-target.logSide(), label, value);
    };

    const double damage = logged("skillBaseDamage:", source.usedDamage());
    const double modifier = logged("skillBaseDamageModifierAttribute:",
                                   source.getModifierValue(ModifiersE::SKILL_BASE_DAMAGE_MODIFIER_ATTRIBUTE));
    const double game = logged("skillBasedGameAttribute:", miniGameFactor_->calculateAndUpdateEffectContext(context));
    const double regeneration =
        logged("regenerationRateDamageAttribute:", source.getModifierValue(ModifiersE::REGENERATION_RATE_DAMAGE));
    const double repetition = logged("continuousAttribute:", source.getModifierValue(ModifiersE::CONTINUOUS_USE));
    battleLines::localized(target.logSide(), "pureDMGIncreased", {target.monster->logTitle()});
    // Regeneration is added before the multiplications, so the other factors scale it too: (40 +
    // 10) * 0.9 * 1 * 1.2 = 54.
    return (damage + regeneration) * game * repetition * modifier;
}

double MonsterElementAttributeFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    const double factor = getResultByContext(context);
    if (factor != 1) {
        const CombatInfoTypeE info =
            factor > 1 ? CombatInfoTypeE::ATTACK_EFFECTIVE : CombatInfoTypeE::ATTACK_INEFFECTIVE;
        // The word judges the attack, so it stands over the monster that attacked; the damage stands on the one hit.
        AnimatedCombatInfo::instance().addInfo(info, context.source().presentation);
    }
    return factor;
}

double MonsterElementAttributeFormula::getResultByContext(const CombatContext& context) const {
    const auto element = context.source().usedElement();
    return element ? getResultByElements(*element, context.target().element()) : 1;
}

double MonsterElementAttributeFormula::getResultByElements(ElementE source, ElementE target) const {
    if (inverted) std::swap(source, target);
    // The target goes first in the lookup, and a positive answer counts as an advantage for the
    // source. With the elements swapped, 1.15 therefore means that the target's element beats that
    // of the skill.
    const int advantage =
        ConfigUtils::getElementalDependency(ElementE::enumToConfig(target), ElementE::enumToConfig(source));
    if (advantage > 0) return 1 + getDefault("ζ");
    return advantage < 0 ? 1 - getDefault("ε") : 1;
}

double MonsterElementSkillAttributeFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    // A skill without an element compares unequal to any element, so it gets no bonus.
    return context.source().usedElement() == context.source().element() ? 1 + beta() : 1;
}

double DamageScalingAttributeFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    // With the defaults a damage modifier of 25 gives 1 + 25 / 50 = 1.5, and 0 leaves the hit as
    // it is.
    return beta() + context.source().getModifierValue(ModifiersE::DAMAGE) / alpha();
}

double CritScalingAttributeFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    const CombatMonsterVO& source = context.source();
    // Returning here skips the draw, so the flag also shifts which numbers later draws receive.
    if (source.hasFlag(Flag::DISABLE_CRIT)) return 1;

    const double bonus = source.getModifierValue(ModifiersE::ADDITIONAL_CRIT_CHANCE);
    const double byRegeneration = source.getModifierValue(ModifiersE::ADDITIONAL_REGENERATION_BASED_CRIT_CHANCE) *
                                  source.getModifierValue(ModifiersE::REGENERATION_RATE) / 100;
    // The element weighs the whole sum and not just the luck: (0.1 + 0.05 + 0) * 1.15 = 0.1725.
    const double chance = (chanceByLuck(source) + bonus + byRegeneration) * elementFactor(context, false);
    return drawAgainst(chance) ? source.getModifierValue(ModifiersE::CRIT_DAMAGE) : 1;
}

double DodgeScalingAttributeFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    const CombatMonsterVO& target = context.target();
    if (target.hasFlag(Flag::DISABLE_DODGE)) return 1;

    const double bonus = target.getModifierValue(ModifiersE::ADDITIONAL_DODGE_CHANCE);
    // Inverted because the chance belongs to the monster being hit: if its element beats that of
    // the skill, 0.2 becomes 0.2 * 1.15 = 0.23.
    return drawAgainst((chanceByLuck(target) + bonus) * elementFactor(context, true)) ? 0 : 1;
}

double MaxHPScalingAttributeFormula::scaleOf(const CombatMonsterVO& monster) {
    // A health modifier of 100 gives 3 * 100 + 50 = 350. Parameters set on a formula instance do
    // not reach this static version.
    return POINTS_PER_HEALTH * monster.getModifierValue(ModifiersE::HEALTH) + BASE_POINTS;
}

double MaxHPScalingAttributeFormula::calculateAndUpdateEffectContext(const EffectContext& context) {
    return alpha() * context.source().getModifierValue(ModifiersE::HEALTH) + beta() + getDefault("γ");
}

}  // namespace kernel

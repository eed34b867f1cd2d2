#pragma once

#include "kernel/combatEffects/formulas/Formula.h"
#include "kernel/enums/enums.h"

// The factors that go into a hit. None of them changes a monster.

namespace kernel {

/// The mini-game factor: the player's score, or a seeded draw that stands in for the opponent's.
class SkillBasedGameAttributeFormula final : public Formula {
public:
    SkillBasedGameAttributeFormula() : Formula({{"α", 1}, {"β", 0}}) {}
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
};

/// The damage of the skill that the source used last, with the source's modifiers and the mini-game factor.
class ModifiedSkillBaseDamageFormula final : public Formula {
public:
    double calculateAndUpdateEffectContext(const EffectContext& context) override;

private:
    Ref<Formula> miniGameFactor_ = make<SkillBasedGameAttributeFormula>();
};

/// 1 + ζ for a skill whose element beats that of the monster hit, 1 - ε for the reverse, and otherwise 1.
class MonsterElementAttributeFormula final : public Formula {
public:
    MonsterElementAttributeFormula() : Formula({{"ε", 0.15}, {"ζ", 0.15}}) {}

    /// Also shows "effective" or "ineffective" above the source, the monster that attacked.
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
    /// For the source's last skill against the target; 1 when there is no such skill or it has no element.
    double getResultByContext(const CombatContext& context) const;
    double getResultByElements(ElementE source, ElementE target) const;

    /// Swaps the two elements.
    bool inverted = false;
};

/// 1 + β when the source's last skill is of the source's own element.
class MonsterElementSkillAttributeFormula final : public Formula {
public:
    MonsterElementSkillAttributeFormula() : Formula({{"β", 0.1}}) {}
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
};

/// What the source's damage attribute adds.
class DamageScalingAttributeFormula final : public Formula {
public:
    DamageScalingAttributeFormula() : Formula({{"α", 50}, {"β", 1}}) {}
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
};

/// Draws for a critical hit: the source's critical multiplier, or 1.
class CritScalingAttributeFormula final : public Formula {
public:
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
};

/// Draws for a dodge: 0 when the target dodges, or 1.
class DodgeScalingAttributeFormula final : public Formula {
public:
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
};

/// The source's maximum health, not rounded.
class MaxHPScalingAttributeFormula final : public Formula {
public:
    static constexpr double POINTS_PER_HEALTH = 3;
    static constexpr double BASE_POINTS = 50;

    /// The result with the default parameters.
    static double scaleOf(const CombatMonsterVO& monster);

    MaxHPScalingAttributeFormula() : Formula({{"α", POINTS_PER_HEALTH}, {"β", BASE_POINTS}, {"γ", 0}}) {}
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
};

}  // namespace kernel

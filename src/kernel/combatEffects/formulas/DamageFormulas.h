#pragma once

#include "kernel/combatEffects/formulas/DamageFactors.h"
#include "kernel/vo/combat/TurnTrend.h"

// The formulas that take health from the effect's target. Each returns the change, which is negative.

namespace kernel {

/// A hit. It draws, in this order, for the opponent's mini-game, a critical hit and a dodge.
class DamagePointsFormula final : public Formula {
public:
    double calculateAndUpdateEffectContext(const EffectContext& context) override;

    /// How the latest hit went: one of the `TurnTrend` texts.
    std::string_view trend() const { return trend_; }

private:
    void judge(const EffectContext& context, double critFactor, double dodgeFactor);

    Ref<Formula> baseDamage_ = make<ModifiedSkillBaseDamageFormula>();
    Ref<Formula> elementFactor_ = make<MonsterElementAttributeFormula>();
    Ref<Formula> attributeFactor_ = make<DamageScalingAttributeFormula>();
    Ref<Formula> critFactor_ = make<CritScalingAttributeFormula>();
    Ref<Formula> dodgeFactor_ = make<DodgeScalingAttributeFormula>();
    std::string_view trend_ = TurnTrend::DEFAULT;
};

/// Recoil: the target pays α times the damage that it has dealt this round, plus β.
class SelfDamagePointsFormula final : public Formula {
public:
    SelfDamagePointsFormula() : Formula({{"α", 0}, {"β", 0}}) {}
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
};

/// One tick of damage: the share γ of the target's maximum health.
class ContinuousDamageFormula final : public Formula {
public:
    ContinuousDamageFormula() : Formula({{"α", 1}, {"β", 0}, {"γ", 0.05}}) {}
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
};

}  // namespace kernel

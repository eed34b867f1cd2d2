#pragma once

#include "kernel/combatEffects/formulas/Formula.h"

namespace kernel {

/// Gives the effect's target health back, unless the effect has already applied to it in this turn.
class HealingFormula : public Formula {
public:
    double calculateAndUpdateEffectContext(const EffectContext& context) final;

protected:
    using Formula::Formula;

    virtual double amount(const EffectContext& context) const = 0;
    /// By default tells the player how much was restored, and revives the target if anything was healed.
    virtual void afterHealing(const EffectContext& context, double healed, double healthBefore) const;

    static void announce(const EffectContext& context, double healthBefore);
};

/// Heals a percentage of the healer's maximum health: the damage figure of the skill it used last, or else 100.
class HealingHealthbasedFormula final : public HealingFormula {
public:
    HealingHealthbasedFormula() : HealingFormula({{"α", 1}, {"β", 0}, {"δ", 1}, {"ε", 100}, {"ζ", 0}}) {}

private:
    double amount(const EffectContext& context) const override;
};

/// Heals the share α of the healer's maximum health.
class HealingMaxhpBasedFormula final : public HealingFormula {
public:
    HealingMaxhpBasedFormula() : HealingFormula({{"α", 0}}) {}

private:
    double amount(const EffectContext& context) const override;
};

/// Heals the share α of the target's maximum health, but at most β points. It revives nobody.
class HealingMedipackbasedFormula final : public HealingFormula {
public:
    HealingMedipackbasedFormula() : HealingFormula({{"α", 1}, {"β", 100000}}) {}

    /// `external` is for the preview, which goes by the maximum health that was last recorded.
    double calculateEffect(const CombatMonsterVO& target, bool external = true) const;

private:
    double amount(const EffectContext& context) const override { return calculateEffect(context.target(), false); }
    void afterHealing(const EffectContext& context, double healed, double healthBefore) const override;
};

/// Heals α times the healer's regeneration rate, without telling the player and without reviving.
class HealingRegenerationratebasedFormula final : public HealingFormula {
public:
    HealingRegenerationratebasedFormula() : HealingFormula({{"α", 1}, {"β", 0}}) {}

private:
    double amount(const EffectContext& context) const override;
    void afterHealing(const EffectContext&, double, double) const override {}
};

}  // namespace kernel

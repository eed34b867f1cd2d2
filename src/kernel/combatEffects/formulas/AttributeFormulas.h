#pragma once

#include "kernel/combatEffects/constants/EffectEnums.h"
#include "kernel/combatEffects/formulas/Formula.h"

// The formulas that change a monster's modifiers. Modifiers are reset at every turn, so a lasting effect computes
// its change anew each time.

namespace kernel {

/// The keys of the battle-log lines that tell the player of a change; empty for a silent one.
struct ChangeLines {
    std::string raised;
    std::string lowered;
    bool withPercentage = true;
    bool beforeWrite = false;
};

/// Changes one modifier of the target, by default to α × old + β.
class ModifierFormula : public Formula {
public:
    double calculateAndUpdateEffectContext(const EffectContext& context) final;

protected:
    ModifierFormula(ModifiersE slot, double defaultAlpha, ChangeLines lines = {})
        : Formula({{"α", defaultAlpha}, {"β", 0}}), slot_(slot), lines_(std::move(lines)) {}

    virtual CombatMonsterVO& subject(const EffectContext& context) const { return context.target(); }
    virtual double changed(double old, const EffectContext&) const { return alpha() * old + beta(); }

private:
    void announce(const CombatMonsterVO& target, double old, double value) const;

    ModifiersE slot_;
    ChangeLines lines_;
};

/// A change that stacks: its first application in a turn multiplies by α once for every use of the effect so far.
class StackedModifierFormula : public ModifierFormula {
protected:
    StackedModifierFormula(ModifiersE slot, ChangeLines lines) : ModifierFormula(slot, 1, std::move(lines)) {}

    double changed(double old, const EffectContext& context) const final;
};

class DamageAttributeChangeFormula final : public StackedModifierFormula {
public:
    DamageAttributeChangeFormula()
        : StackedModifierFormula(ModifiersE::DAMAGE,
                                 {.raised = "damageIncreased", .lowered = "damageLowered", .beforeWrite = true}) {}
};

class HealthAttributeChangeFormula final : public StackedModifierFormula {
public:
    HealthAttributeChangeFormula()
        : StackedModifierFormula(ModifiersE::HEALTH,
                                 {.raised = "healthIncreased", .lowered = "healthLowered", .beforeWrite = true}) {}
};

class LuckAttributeChangeFormula final : public StackedModifierFormula {
public:
    LuckAttributeChangeFormula() : StackedModifierFormula(ModifiersE::LUCK, {"luckIncreased", "luckLowered"}) {}
};

class RegenerationrateAttributeChangeFormula final : public StackedModifierFormula {
public:
    RegenerationrateAttributeChangeFormula()
        : StackedModifierFormula(ModifiersE::REGENERATION_RATE, {"rrIncreased", "rrLowered"}) {}
};

/// Changes the source, although its line names the target.
class AdditionalDamageScalingFormula final : public StackedModifierFormula {
public:
    AdditionalDamageScalingFormula()
        : StackedModifierFormula(ModifiersE::ADDITIONAL_DAMAGE_SCALING, {"damageIncreased", "damageLowered"}) {}

private:
    CombatMonsterVO& subject(const EffectContext& context) const override { return context.source(); }
};

class CritChanceAttributeFormula final : public ModifierFormula {
public:
    CritChanceAttributeFormula()
        : ModifierFormula(ModifiersE::CRIT_CHANCE, 0, {"critChanceIncreased", "critChanceLowered"}) {}
};

class DodgeChanceAttributeFormula final : public ModifierFormula {
public:
    DodgeChanceAttributeFormula()
        : ModifierFormula(ModifiersE::DODGE_CHANCE, 0, {"dodgeChanceIncreased", "dodgeChanceLowered"}) {}
};

class SkillBaseDamageModifierAttributeFormula final : public ModifierFormula {
public:
    SkillBaseDamageModifierAttributeFormula()
        : ModifierFormula(
              ModifiersE::SKILL_BASE_DAMAGE_MODIFIER_ATTRIBUTE, 1,
              {.raised = "damageSimplyIncreased", .lowered = "damageSimplyDecreased", .withPercentage = false}) {}
};

class HealingAttributeFormula final : public ModifierFormula {
public:
    HealingAttributeFormula() : ModifierFormula(ModifiersE::HEALING, 1, {"healingIncreased", "healingLowered"}) {}
};

class AdditionalCritChanceAttributeFormula final : public ModifierFormula {
public:
    AdditionalCritChanceAttributeFormula() : ModifierFormula(ModifiersE::ADDITIONAL_CRIT_CHANCE, 0) {}
};

class AdditionalDodgeChanceAttributeFormula final : public ModifierFormula {
public:
    AdditionalDodgeChanceAttributeFormula() : ModifierFormula(ModifiersE::ADDITIONAL_DODGE_CHANCE, 0) {}
};

class ContinuousDamageAttributeFormula final : public ModifierFormula {
public:
    ContinuousDamageAttributeFormula() : ModifierFormula(ModifiersE::CONTINOUS_DAMAGE, 1) {}
};

class AdditionalRegenerationratebasedCritChanceAttribute final : public ModifierFormula {
public:
    AdditionalRegenerationratebasedCritChanceAttribute()
        : ModifierFormula(ModifiersE::ADDITIONAL_REGENERATION_BASED_CRIT_CHANCE, 0) {}

private:
    double changed(double old, const EffectContext&) const override { return old + beta(); }
};

class CritDamageAttributeFormula final : public ModifierFormula {
public:
    CritDamageAttributeFormula() : ModifierFormula(ModifiersE::CRIT_DAMAGE, 2) {}

private:
    double changed(double old, const EffectContext&) const override { return alpha() * std::floor(old) + beta(); }
};

/// Turns the target's regeneration rate into extra skill damage.
class RegenerationrateDamageAttributeFormula final : public ModifierFormula {
public:
    RegenerationrateDamageAttributeFormula() : ModifierFormula(ModifiersE::REGENERATION_RATE_DAMAGE, 0) {}

private:
    double changed(double, const EffectContext& context) const override;
};

/// Rewards using one skill again and again.
class ContinuousUseAttributeFormula final : public ModifierFormula {
public:
    ContinuousUseAttributeFormula() : ModifierFormula(ModifiersE::CONTINUOUS_USE, 0) {}

private:
    double changed(double, const EffectContext& context) const override;
};

/// Multiplies all four attributes of the target by α: the hidden talent of wild monsters.
class EvilAttributesChangeFormula final : public Formula {
public:
    EvilAttributesChangeFormula() : Formula({{"α", 1}}) {}
    double calculateAndUpdateEffectContext(const EffectContext& context) override;
};

}  // namespace kernel

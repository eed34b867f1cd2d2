/*
 * Declares the actions that effects can run on their target besides a formula. They share the
 * `run` entry point of `EffectAction` and keep no record of the fight themselves: marks,
 * validators and health live on the target monster. Blocks and damage over time have a common base
 * that does the work, while their subclasses only supply a distinct type or a log word.
 */
#pragma once

#include "kernel/combatEffects/effectActions/EffectAction.h"

namespace kernel {

// Marks the target under the effect's id, which ties the mark to this effect.
class FreezeEffectAction final : public EffectAction {
public:
    bool run(const EffectContext& context, ICombatSession& session) override;
};

class ConfuseEffectAction final : public EffectAction {
public:
    bool run(const EffectContext& context, ICombatSession& session) override;
};

class DisableEffectAction final : public EffectAction {
public:
    bool run(const EffectContext& context, ICombatSession& session) override;
};

/// Persistent buffs stay.
class CancelAllBuffsEffectAction final : public EffectAction {
public:
    bool run(const EffectContext& context, ICombatSession& session) override;
};

// Works by effect type, and logs its line even if there was nothing to remove.
class CancelAllDebuffsEffectAction final : public EffectAction {
public:
    bool run(const EffectContext& context, ICombatSession& session) override;
};

// Deals the target's whole current health as damage, so it is logged and animated like other
// damage.
class KnockOutEffectAction final : public EffectAction {
public:
    bool run(const EffectContext& context, ICombatSession& session) override;
};

/// Keeps the target's passive effects, other than blocks, from applying for the rest of the turn.
class BlockPassiveSkillsEffectAction : public EffectAction {
public:
    bool run(const EffectContext& context, ICombatSession& session) override;
    // Overrides the base's refusal of everything, which would otherwise also stop effects that are
    // not passive.
    bool isValid(const EffectStatus& status) const override;
};

// The effect's target, not the name, decides whom a block lands on.
class BlockPassiveSkillsSelfEffectAction final : public BlockPassiveSkillsEffectAction {};
class BlockPassiveSkillsOtherEffectAction final : public BlockPassiveSkillsEffectAction {};

/// Takes α percent of the target's maximum health in each of the target's own turns.
class DamageOverTimeEffectAction : public EffectAction {
public:
    bool run(const EffectContext& context, ICombatSession& session) override;

protected:
    // α defaults to 5, which takes 10 points a turn from a maximum of 200.
    explicit DamageOverTimeEffectAction(std::string kind) : EffectAction({{"α", 5}}), kind_(std::move(kind)) {}

private:
    // Used only in the log lines. The kinds below differ in nothing else, and all of them set the
    // same burning mark on the target.
    std::string kind_;
};

class BurnEffectAction final : public DamageOverTimeEffectAction {
public:
    BurnEffectAction() : DamageOverTimeEffectAction("burn") {}
};

class HypothermiaEffectAction final : public DamageOverTimeEffectAction {
public:
    HypothermiaEffectAction() : DamageOverTimeEffectAction("hypothermia") {}
};

class ImpaleEffectAction final : public DamageOverTimeEffectAction {
public:
    ImpaleEffectAction() : DamageOverTimeEffectAction("impale") {}
};

class ElectrocuteEffectAction final : public DamageOverTimeEffectAction {
public:
    ElectrocuteEffectAction() : DamageOverTimeEffectAction("electrocute") {}
};

class HermorrhageEffectAction final : public DamageOverTimeEffectAction {
public:
    HermorrhageEffectAction() : DamageOverTimeEffectAction("hermorrhage") {}
};

}  // namespace kernel

#pragma once

#include "platform/core/core.h"

namespace kernel {

class CombatEffect;
class CombatMonsterVO;

/// The four monsters that a rule works on: the effect's source and target, and the monster acting in the current
/// turn with its target. They are held weakly, since monsters own their passive effects.
class CombatContext {
public:
    CombatMonsterVO* getSourceMonsterStatus() const { return source_; }
    CombatMonsterVO* getTargetMonsterStatus() const { return target_; }
    CombatMonsterVO* getTurnSourceMonsterStatus() const { return turnSource_; }
    CombatMonsterVO* getTurnTargetMonsterStatus() const { return turnTarget_; }

    void setSourceMonsterStatus(const Weak<CombatMonsterVO>& monster) { source_ = monster; }
    void setTargetMonsterStatus(const Weak<CombatMonsterVO>& monster) { target_ = monster; }
    void setTurnSourceMonsterStatus(const Weak<CombatMonsterVO>& monster) { turnSource_ = monster; }
    void setTurnTargetMonsterStatus(const Weak<CombatMonsterVO>& monster) { turnTarget_ = monster; }

    /// For the rules, which only run once the monsters are known.
    CombatMonsterVO& source() const { return *source_; }
    CombatMonsterVO& target() const { return *target_; }

private:
    Weak<CombatMonsterVO> source_;
    Weak<CombatMonsterVO> target_;
    Weak<CombatMonsterVO> turnSource_;
    Weak<CombatMonsterVO> turnTarget_;
};

/// The context that one effect hands to its formula, condition, trigger and action.
class EffectContext : public CombatContext {
public:
    CombatEffect* getEffectStatus() const { return effect_; }
    void setEffectStatus(const Weak<CombatEffect>& effect) { effect_ = effect; }
    CombatEffect& effect() const { return *effect_; }

    /// The monster on the other side when the effect was last queued or processed.
    CombatMonsterVO* opponent() const { return opponent_; }
    void setOpponent(const Weak<CombatMonsterVO>& monster) { opponent_ = monster; }

private:
    Weak<CombatEffect> effect_;
    Weak<CombatMonsterVO> opponent_;
};

}  // namespace kernel

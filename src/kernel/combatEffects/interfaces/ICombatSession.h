#pragma once

#include "kernel/combatEffects/interfaces/ICombatEffect.h"

namespace kernel {

class CombatMonsterVO;

/// What the rules need of the session that holds a fight's live effects. The impact module implements it.
class ICombatSession : public virtual Object {
public:
    /// The live effect with that key, if any.
    virtual CombatEffect* getEffectByID(const std::string& key) const = 0;
    /// Queues the effects that are not queued yet. Those without an opponent get `initialOpponent`.
    virtual void addEffects(const CombatEffects& effects, CombatMonsterVO* initialOpponent = nullptr) = 0;
    /// Drops every effect of that type that is aimed at the monster.
    virtual void removeEffectsByType(EffectTypeE type, const CombatMonsterVO& monster) = 0;

    /// The monster that acts in the turn being processed, and its target.
    virtual CombatMonsterVO* getCurrentSourceMonster() const = 0;
    virtual CombatMonsterVO* getCurrentTargetMonster() const = 0;
};

}  // namespace kernel

#pragma once

#include "kernel/combatEffects/interfaces/ICombatSession.h"

namespace kernel {

class ActionVO;

/// The effect engine: turns an action's effect description (see docs/combat.md) into the effects of one monster
/// against another. An effect that is still alive in the session is reused instead of being built twice.
class EffectManager {
public:
    static EffectManager& instance();

    ICombatSession* combatProxy() const { return session_; }
    void setCombatProxy(ICombatSession* session) { session_ = session; }
    /// The player's level, on which the catch chance depends.
    int userLevel() const { return userLevel_; }
    void setUserLevel(int level) { userLevel_ = level; }

    /// The effects in document order. Counts one use of the action on the source. An action without a description
    /// has no effects, and neither has one whose description is malformed, which is logged.
    CombatEffects getSkillEffects(CombatMonsterVO& sourceMonster, CombatMonsterVO* targetMonster, ActionVO* action,
                                  bool isPassive) const;
    CombatEffects getPassiveSkillEffects(CombatMonsterVO& sourceMonster, ActionVO* action) const {
        return getSkillEffects(sourceMonster, nullptr, action, true);
    }

private:
    Weak<ICombatSession> session_;
    int userLevel_ = 0;
};

}  // namespace kernel

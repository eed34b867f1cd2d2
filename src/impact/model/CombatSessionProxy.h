#pragma once

#include <array>

#include "kernel/combatEffects/interfaces/ICombatSession.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace impact {

enum class CombatSideE { SELF, OPPONENT };

/// The live effects of a fight. Every turn resets the monsters and takes each effect off a sorted queue, applies it
/// and keeps it for the next turn. So a buff works by being applied again and again, until it leaves the session.
class CombatSessionProxy final : public mvc::Proxy, public kernel::ICombatSession {
public:
    /// The queue's order: by phase, then the source with less luck, then the older effect. Gives -1, 0 or 1.
    static int EFFECT_COMPARATOR(const kernel::CombatEffect& first, const kernel::CombatEffect& second);

    kernel::CombatMonsterTeamVO* getMonsterTeam(CombatSideE side) const;
    void setMonsterTeam(CombatSideE side, kernel::CombatMonsterTeamVO* team);
    kernel::CombatMonsterVO* getRoundStarter() const { return roundStarter_; }
    void setRoundStarter(kernel::CombatMonsterVO* monster);

    /// Destroys every effect and restarts the count of turns.
    void cleanAll();

    // Turns.

    /// Puts the kept effects back into the queue and resets every monster.
    void resetTurn();
    /// Counts a turn of the monster on the effects that are aimed at it. Returns the turn's number in the fight.
    int nextTurn(const kernel::CombatMonsterVO& actor);
    kernel::CombatMonsterVO* getCurrentSourceMonster() const override { return currentSource_; }
    kernel::CombatMonsterVO* getCurrentTargetMonster() const override { return currentTarget_; }
    /// These also aim the passive effects of the two monsters at each other.
    void setCurrentSourceMonster(kernel::CombatMonsterVO& monster);
    void setCurrentTargetMonster(kernel::CombatMonsterVO& monster);

    // The queue.

    void addEffects(const kernel::CombatEffects& effects, kernel::CombatMonsterVO* initialOpponent = nullptr) override;
    bool hasEffects() const { return !currentEffects_.empty(); }
    /// Takes the head off the queue, if there is one, and logs it on the given side.
    Ref<kernel::CombatEffect> pollFirstEffect(int battleLogSide);
    void pushBack(kernel::CombatEffect& effect);
    void addForNextRound(kernel::CombatEffect& effect);
    void addAllForNextRound(const kernel::CombatEffects& effects);

    // Look-ups.

    kernel::CombatEffect* getEffectByID(const std::string& key) const override;
    /// The queued effects that come from the monster.
    kernel::CombatEffects getCurrentEffects(const kernel::CombatMonsterVO& source) const;
    /// Queued and kept effects alike, in the queue's order.
    kernel::CombatEffects getAllEffects() const;
    /// The lasting effects that are not blocked: what the other modules are told of.
    kernel::CombatEffects continuousEffects() const;

    // Removal. Only a finished effect also ends the states that it caused; the server keeps the others' too.

    void removeFinishedEffects();
    void removeEffects(const kernel::CombatEffects& effects);
    /// For a monster that leaves the arena. What it inflicted on the other side for some rounds stays.
    void removeEffectsOf(const kernel::CombatMonsterVO& monster);
    void removeEffectsByType(kernel::EffectTypeE type, const kernel::CombatMonsterVO& monster) override;

private:
    void onRemove() override { cleanAll(); }

    kernel::CombatEffects queuedThenKept() const;
    void fixCurrentPassiveEffectsTargets();
    template <class Predicate>
    void removeWhere(Predicate matches);

    std::array<Ref<kernel::CombatMonsterTeamVO>, 2> teams_;
    Ref<kernel::CombatMonsterVO> roundStarter_;
    kernel::CombatEffects nextTurnEffects_;
    kernel::CombatEffects currentEffects_;
    int turnCounter_ = 0;
    Ref<kernel::CombatMonsterVO> currentTarget_;
    Ref<kernel::CombatMonsterVO> currentSource_;
};

}  // namespace impact

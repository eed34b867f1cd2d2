#pragma once

#include <optional>

#include "kernel/IDestructible.h"
#include "kernel/combatEffects/contexts/EffectContext.h"
#include "kernel/combatEffects/interfaces/EffectStatus.h"
#include "kernel/combatEffects/interfaces/ICombatEffect.h"

namespace kernel {

class ActionVO;
class Condition;
class Formula;
class ICombatSession;
class Trigger;

/// What an effect description says of one effect. A spawned effect shares all of it with its template, the rule
/// objects and whatever they remember included.
struct EffectDefinition {
    /// The "id" in the description. For a catch or a medi-pack it is the item's id.
    std::string id;
    EffectTypeE type = EffectTypeE::DIRECT;
    EffectPhaseTypeE phaseType = EffectPhaseTypeE::PER;
    TargetTypeE targetType = TargetTypeE::TARGET_OTHER_SINGLE;
    bool passive = false;
    std::optional<ContinuousTypeE> continuousType;
    int maxContinuous = 0;
    Ref<Formula> formula;
    Ref<Condition> condition;
    Ref<Trigger> trigger;
    Ref<EffectAction> action;
    CombatEffects spawnEffects;
    std::string listId;
    std::string influencePercent;
};

/// One effect of an action, bound to the monster that it comes from and the monster that it works on. It lives in
/// the combat session's queue, and decides each time it comes up whether it applies. One without a target never does.
class CombatEffect final : public EffectStatus, public ICombatEffect, public IDestructible {
public:
    /// "id|source|target", where `withoutTarget` stands in for a missing target. Throws `std::invalid_argument` when
    /// that is empty too.
    static std::string buildKey(const std::string& id, const CombatMonsterVO& source, const CombatMonsterVO* target,
                                std::string_view withoutTarget);

    CombatEffect(std::string key, EffectDefinition definition, ActionVO& avo, CombatMonsterVO& source,
                 CombatMonsterVO* target);
    void destructor() override;

    /// The key, which identifies the effect in the session, in its monsters' flags and in their status lists.
    const std::string& getId() const { return key_; }
    const std::string& effectId() const { return definition_.id; }
    EffectTypeE getType() const override { return definition_.type; }
    EffectPhaseTypeE getEffectPhaseType() const { return definition_.phaseType; }
    int getOrder() const { return definition_.phaseType.value(); }
    TargetTypeE getTargetType() const { return definition_.targetType; }
    std::optional<ContinuousTypeE> getContinuousType() const { return definition_.continuousType; }
    int getMaxContinuous() const { return definition_.maxContinuous; }
    bool isPassive() const override { return definition_.passive; }
    bool isMiniGame() const;

    Formula* getFormula() const { return definition_.formula; }
    Condition* getCondition() const { return definition_.condition; }
    Trigger* getTrigger() const { return definition_.trigger; }
    EffectAction* getAction() const override { return definition_.action; }
    bool hasCondition() const { return definition_.condition; }
    bool hasTrigger() const { return definition_.trigger; }
    /// Whether its trigger waits for a knock-out, and so may fire for a dead monster.
    bool awaitsKnockOut() const;
    /// The templates of the effects that every application spawns. They are never queued themselves.
    const CombatEffects& spawnEffects() const { return definition_.spawnEffects; }
    void setSpawnEffects(CombatEffects templates) { definition_.spawnEffects = std::move(templates); }

    EffectContext& getEffectContext() { return context_; }
    const EffectContext& getEffectContext() const { return context_; }
    /// Puts the acting monster and its target into the context.
    void setTurn(CombatMonsterVO& actor, CombatMonsterVO& target);
    /// The action whose description built the effect.
    ActionVO& avo() const { return *avo_; }

    // Application.

    /// Applies the formula, the action and the spawned effects, and returns whether any of them took place. Each
    /// part asks the validators, the condition and the trigger anew.
    bool apply(ICombatSession& session);
    /// Applies the formula of an "infinite" passive effect outside any turn.
    void applyNonCombat();
    /// Runs the block of a "combat" passive effect outside any turn.
    void applyBlock(ICombatSession& session);
    /// Whether every validator on the source monster lets the effect pass.
    bool validateActions() const;
    bool isAppliedInCurrentTurn(const CombatMonsterVO& monster) const;
    bool isFinished() const;
    /// Logs that a lasting effect has been put on its target.
    void announce() const;

    // Counters.

    /// The action that built the effect has been used (again).
    void useEffect(const std::string& skillId);
    /// The source monster is about to use this action.
    void updateContinuousUse(const std::string& skillId);
    /// The target monster starts a turn. Returns how many it has taken.
    int nextTurn();
    int turnCounter() const { return turnCounter_; }
    /// At least 1, and at most the "continuous" count unless that is negative.
    int getUseCount() const;
    int getContinuousUseCount() const override { return std::min(continuousUseCount_, getMaxContinuous()); }
    std::uint32_t getEffectIndex() const override { return effectIndex_; }
    /// Makes a reused effect the newest, unless it counts continuous use.
    void updateEffectIndex();

    // Presentation.

    double progress() const override { return progress_; }
    std::string headline() const override;
    std::string title() const;
    std::string sourceId() const;
    CombatEffects sources() override { return {this}; }
    std::string atlasName() const override;
    std::string textureName() const override;
    /// The id under which the screen groups effects; empty for none.
    const std::string& listId() const { return definition_.listId; }
    /// A formula over "c" (the use count) and "t" (the trigger's count); empty for none.
    const std::string& influencePercent() const { return definition_.influencePercent; }
    /// `toggleTarget` plays the animation with source and target swapped.
    void setPassiveAnimation(std::string name, bool toggleTarget);
    /// The animation under which this effect's health changes are shown.
    std::string hpChangeAnimationName() const;

private:
    bool isValid();
    bool isDue();
    bool mayApply(bool hasPart);
    bool appliesOutsideTurns(ContinuousTypeE continuousType);
    CombatEffects spawnEffectsFromTemplate() const;
    Ref<CombatEffect> copyFor(const CombatContext& turn) const;
    bool animatesInTurnAgainst(const CombatMonsterVO& turnTarget) const;
    void recordAnimation() const;

    std::string key_;
    EffectDefinition definition_;
    Ref<ActionVO> avo_;
    EffectContext context_;
    std::uint32_t effectIndex_;
    std::optional<std::string> lastUsedSkill_;
    int continuousUseCount_ = 0;
    int turnCounter_ = 0;
    int lastUsedTurn_ = 0;
    int useCount_ = 0;
    double progress_ = 0;
    std::string passiveAnimation_;
    bool togglesAnimationTarget_ = false;
};

}  // namespace kernel

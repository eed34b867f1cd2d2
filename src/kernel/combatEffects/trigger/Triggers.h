#pragma once

#include "kernel/combatEffects/contexts/EffectContext.h"
#include "kernel/enums/enums.h"

namespace kernel {

/// Makes an effect wait for an event, and limits how often it fires for each use of its skill. The firings are
/// counted on the effect's source monster, under `triggerId()`.
class Trigger : public virtual Object {
public:
    /// A `maxCount` below 0 means no limit.
    Trigger(std::string effectKey, int maxCount) : triggerId_(std::move(effectKey)), maxCount_(maxCount) {}

    /// Whether the trigger fires now. A firing is counted.
    virtual bool canTrigger(const EffectContext& context);
    bool isCountInRange(const CombatContext& context) const;
    void resetLimits(CombatMonsterVO& sourceMonster) const;
    /// The effect's target starts a turn.
    virtual void resetTurn() {}

    const std::string& triggerId() const { return triggerId_; }

protected:
    void constructed() override { triggerId_ += className(); }

    /// Whether the event has happened.
    virtual bool isApplicable(const EffectContext&) { return false; }
    int maxCount() const { return maxCount_; }

private:
    std::string triggerId_;
    int maxCount_;
};

/// Draws at every call. Its count is the chance in percent, and no limit.
class ChanceTrigger final : public Trigger {
public:
    using Trigger::Trigger;
    bool canTrigger(const EffectContext& context) override;
};

/// The effect's target, in its own turn, has dealt damage since the trigger last looked.
class DealsDamagePointsTrigger final : public Trigger {
public:
    using Trigger::Trigger;
    void resetTurn() override { damageSeen_ = 0; }

private:
    bool isApplicable(const EffectContext& context) override;

    int damageSeen_ = 0;
};

/// The effect's source has received damage in this round.
class ReceivesDamagePointsTrigger final : public Trigger {
public:
    using Trigger::Trigger;

private:
    bool isApplicable(const EffectContext& context) override;
};

/// The effect's source is knocked out.
class KoedTrigger final : public Trigger {
public:
    using Trigger::Trigger;

private:
    bool isApplicable(const EffectContext& context) override;
};

/// The last skill of the effect's source is of one kind.
class UseKindSkillTrigger : public Trigger {
protected:
    UseKindSkillTrigger(std::string effectKey, int maxCount, MonsterSkillKindE kind)
        : Trigger(std::move(effectKey), maxCount), kind_(kind) {}

private:
    bool isApplicable(const EffectContext& context) override;

    MonsterSkillKindE kind_;
};

class UseGeneralSkillTrigger final : public UseKindSkillTrigger {
public:
    UseGeneralSkillTrigger(std::string effectKey, int maxCount)
        : UseKindSkillTrigger(std::move(effectKey), maxCount, MonsterSkillKindE::GENERAL) {}
};

class UseTypeSkillTrigger final : public UseKindSkillTrigger {
public:
    UseTypeSkillTrigger(std::string effectKey, int maxCount)
        : UseKindSkillTrigger(std::move(effectKey), maxCount, MonsterSkillKindE::TYPE) {}
};

class UseUniqueSkillTrigger final : public UseKindSkillTrigger {
public:
    UseUniqueSkillTrigger(std::string effectKey, int maxCount)
        : UseKindSkillTrigger(std::move(effectKey), maxCount, MonsterSkillKindE::UNIQUE) {}
};

}  // namespace kernel

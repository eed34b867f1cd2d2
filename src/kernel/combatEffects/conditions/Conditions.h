#pragma once

#include <optional>

#include "kernel/combatEffects/DefaultParameterContainer.h"
#include "kernel/combatEffects/constants/EffectEnums.h"
#include "kernel/combatEffects/contexts/EffectContext.h"
#include "kernel/enums/enums.h"

namespace kernel {

/// Decides whether an effect may act now. The base is never met, and neither is a kind that lacks its subtype.
class Condition : public DefaultParameterContainer {
public:
    bool isMet(const CombatContext& context) { return wasMet_ = evaluate(context); }
    /// The latest answer of `isMet`.
    bool wasMet() const { return wasMet_; }

    std::optional<ConditionSubTypeE> getConditionSubType() const { return subType_; }
    void setConditionSubType(std::optional<ConditionSubTypeE> subType) { subType_ = subType; }

protected:
    explicit Condition(Parameters defaults = {}) : DefaultParameterContainer(std::move(defaults)) {}

    virtual bool evaluate(const CombatContext&) { return false; }
    /// Whether the subtype names this element.
    bool namesElement(std::optional<ElementE> element) const;

private:
    std::optional<ConditionSubTypeE> subType_;
    bool wasMet_ = false;
};

class DateCondition final : public Condition {};
class ActiveInCombatCondition final : public Condition {};
class HealthInRangeCondition final : public Condition {};

/// Draws once, at its first evaluation, and keeps the draw: a passive effect decides for the whole fight.
class ChanceCondition final : public Condition {
public:
    ChanceCondition() : Condition({{"chance", 0.5}}) {}

private:
    bool evaluate(const CombatContext& context) override;

    std::optional<double> draw_;
};

/// The level of the effect's target lies between "low" and "high", where given.
class LevelInRangeCondition final : public Condition {
    bool evaluate(const CombatContext& context) override;
};

/// The health of the effect's target, as a share from 0 to 1, lies between the two bounds.
class ValueInRangeCondition final : public Condition {
public:
    ValueInRangeCondition() : Condition({{"hpPercentBelow", 1}, {"hpPercentAbove", 0}}) {}

private:
    bool evaluate(const CombatContext& context) override;
};

/// The effect's source is of the element.
class OwnHasElementCondition final : public Condition {
    bool evaluate(const CombatContext& context) override;
};

/// The last skill of the effect's source is of the element.
class OwnSkillHasElementCondition final : public Condition {
    bool evaluate(const CombatContext& context) override;
};

/// The last skill of the turn's target is of the element.
class OpponentSkillHasElementCondition final : public Condition {
    bool evaluate(const CombatContext& context) override;
};

/// The turn's target is of the element, or of the same or the contrary one as the effect's source.
class OpponentHasElementCondition final : public Condition {
    bool evaluate(const CombatContext& context) override;
    bool relates(ElementE own, ElementE opposing) const;

    std::string lastLine_;
};

/// The turn's target is disabled, frozen or confused.
class TargetStatusCondition final : public Condition {
    bool evaluate(const CombatContext& context) override;
};

}  // namespace kernel

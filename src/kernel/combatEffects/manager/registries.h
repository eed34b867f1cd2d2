#pragma once

#include "platform/core/core.h"

// The rule objects by the names that effect descriptions use for them. Each call makes a new one with its kind's
// defaults, and gives null for an unknown name.

namespace kernel {

class Condition;
class EffectAction;
class Formula;
class Trigger;

struct FormulaManager {
    static Ref<Formula> getFormulaFactory(const std::string& name);
};

struct ConditionManager {
    static Ref<Condition> createCondition(const std::string& name);
};

struct TriggerManager {
    static Ref<Trigger> createTrigger(const std::string& name, const std::string& effectKey, int count);
};

struct ActionManager {
    static Ref<EffectAction> getEffectAction(const std::string& name, int userLevel);
};

}  // namespace kernel

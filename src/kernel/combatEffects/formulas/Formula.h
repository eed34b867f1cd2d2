#pragma once

#include "kernel/combatEffects/DefaultParameterContainer.h"
#include "kernel/combatEffects/contexts/EffectContext.h"

namespace kernel {

/// The arithmetic of an effect. The server repeats it, so the order of the operations and of the seeded draws in
/// every subclass is binding.
class Formula : public DefaultParameterContainer {
public:
    /// Computes the value, applies it to the monsters of the context and returns it.
    virtual double calculateAndUpdateEffectContext(const EffectContext& context) = 0;

    /// The value for one monster outside any effect. The context has a source and nothing else.
    double calculateAndUpdate(const Weak<CombatMonsterVO>& sourceMonster) {
        EffectContext context;
        context.setSourceMonsterStatus(sourceMonster);
        return calculateAndUpdateEffectContext(context);
    }

    /// The name by which the effect description asked for it.
    std::string id;

protected:
    explicit Formula(Parameters defaults = {}) : DefaultParameterContainer(std::move(defaults)) {}
};

}  // namespace kernel

#pragma once

#include "kernel/combatEffects/DefaultParameterContainer.h"
#include "kernel/combatEffects/contexts/EffectContext.h"
#include "kernel/combatEffects/interfaces/EffectStatus.h"

namespace kernel {

class ICombatSession;

/// The part of an effect that is no formula, such as freezing or catching its target.
class EffectAction : public DefaultParameterContainer, public EffectActionValidator {
public:
    /// Returns whether it did its work, which decides whether the effect's passive animation plays.
    virtual bool run(const EffectContext& context, ICombatSession& session) = 0;
    bool isValid(const EffectStatus&) const override { return false; }

    /// The name by which the effect description asked for it.
    std::string id;

protected:
    explicit EffectAction(Parameters defaults = {}) : DefaultParameterContainer(std::move(defaults)) {}
};

}  // namespace kernel

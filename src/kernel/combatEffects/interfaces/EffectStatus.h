#pragma once

#include "platform/core/core.h"

namespace kernel {

class EffectAction;

/// What a validator sees of an effect.
class EffectStatus : public virtual Object {
public:
    virtual int getContinuousUseCount() const = 0;
    virtual EffectAction* getAction() const = 0;
    virtual bool isPassive() const = 0;
};

/// Sits on a monster for one turn, and decides which of that monster's effects may apply.
class EffectActionValidator : public virtual Object {
public:
    virtual bool isValid(const EffectStatus& status) const = 0;
};

}  // namespace kernel

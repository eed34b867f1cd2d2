#pragma once

#include <string>

#include "platform/core/core.h"

namespace kernel {

class FunctionalItemVO;

/// Tells the player what a functional item would do before it is used.
class IFunctionalItemCombatFeedback : public virtual Object {
public:
    virtual std::string getText(const std::string& itemId) = 0;
    virtual bool isApplicable(FunctionalItemVO& item) = 0;
};

}  // namespace kernel

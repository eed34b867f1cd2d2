#pragma once

#include "platform/core/core.h"

namespace interpreting {

/// Something whose activity can be ended, alone or together with the parts it holds.
class IDispose : public virtual Object {
public:
    /// A deep disposal also disposes the parts held.
    virtual void dispose(bool deep = false) = 0;
};

}  // namespace interpreting

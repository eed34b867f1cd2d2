#pragma once

#include <string>

#include "platform/core/core.h"

namespace native {

/// A service of the device. Ask `isSupported` before using one. Their events arrive in later turns of the loop.
class Extension : public virtual Object {
public:
    virtual bool isSupported() const = 0;

    /// Hands over the application's key, and returns whether the service accepted it. It may be called again.
    virtual bool init(const std::string& appId) = 0;
};

}  // namespace native

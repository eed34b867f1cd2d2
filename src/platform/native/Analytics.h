#pragma once

#include "platform/native/Extension.h"
#include "platform/native/services.h"
#include "platform/runtime/Json.h"

namespace native {

/// Collects what players do.
class Analytics : public Extension {
public:
    /// The parameters are a JSON object.
    virtual void logEvent(const std::string& name, const runtime::Json& parameters) = 0;
    virtual void setCurrentScreen(const std::string& name, const std::string& className) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void setUserId(const std::string& id) = 0;
};

}  // namespace native

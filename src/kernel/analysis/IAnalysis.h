#pragma once

#include <string>
#include <vector>

#include "kernel/IDestructible.h"
#include "platform/runtime/Json.h"

namespace kernel {

/// Where analytics events go. A value is a text, a number or a flag, and parameters are a JSON object of them.
class IAnalysis : public virtual IDestructible {
public:
    using Values = std::vector<runtime::Json>;

    /// Takes over from the hook that this one replaces, and releases it.
    virtual void unscrew(IAnalysis* previous) {
        if (previous) previous->destructor();
    }

    /// An event with its values in the order of its parameter names.
    virtual void commit(const std::string& event, const Values& values) = 0;
    /// An event with one of the parameter objects of `Dudiz::params`, which live for the whole run.
    virtual void commitImpl(const std::string& event, const runtime::Json& parameters) = 0;

    virtual void screen(const std::string& screenName, const std::string& className) = 0;
    /// A popup of that class opens over that screen.
    virtual void popup(const std::string& screenName, const std::string& className) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace kernel

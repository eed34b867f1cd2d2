#pragma once

#include "platform/mvc/Command.h"

namespace kernel {

/// A command that can ask what its module has mapped, since mapping a message twice is an error.
template <class Payload = void>
class ExtendedCommand : public mvc::Command<Payload> {
protected:
    /// Whether exactly the class `C` is mapped to the message.
    template <class C>
    bool isScopeMapped(std::string_view scopeName, mvc::MessageName message) const {
        const mvc::CommandClass* mapped = this->mappedCommand(scopeName, message);
        return mapped && *mapped == mvc::CommandClass::of<C>();
    }
};

}  // namespace kernel

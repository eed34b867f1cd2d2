#pragma once

#include "platform/native/Extension.h"
#include "platform/runtime/EventLoop.h"

namespace native {

/// What all desktop stand-ins share: a switch for being supported, and answers that arrive in a later turn.
template <class Interface>
class StandIn : public Interface {
public:
    bool isSupported() const override { return supported; }
    bool init(const std::string&) override { return supported; }

    bool supported = true;

protected:
    template <class Answer>
    void later(Answer answer) {
        runtime::setTimeout(bind(this, std::move(answer)), 0);
    }
};

}  // namespace native

#pragma once

#include "impact/model/CombatSessionProxy.h"
#include "kernel/messages/KernelNotifications.h"
#include "platform/mvc/Command.h"

namespace impact {

/// Base of the commands that work on the combat session.
template <class Payload>
class SessionCommand : public mvc::Command<Payload> {
protected:
    CombatSessionProxy& session() const { return this->template proxy<CombatSessionProxy>(); }

    /// Tells the other modules which effects are running.
    void publishEffects() const {
        this->sendKernel(kernel::KernelNotifications::UPDATE_EFFECTS_IN_MODULES, session().continuousEffects());
    }
};

}  // namespace impact

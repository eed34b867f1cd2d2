#pragma once

#include "kernel/messages/KernelNotifications.h"
#include "net/model/combat/CombatLogProxy.h"
#include "net/model/combat/CombatProxy.h"
#include "net/model/combat/RoundProxy.h"
#include "net/model/combat/TurnProxy.h"
#include "platform/mvc/Command.h"

namespace net {

/// Base of the commands of a running fight, with the proxies that hold it.
template <class Payload = void>
class FightCommand : public mvc::Command<Payload> {
protected:
    CombatProxy& combat() const { return this->template proxy<CombatProxy>(); }
    kernel::CombatDataVO& data() const { return combat().data(); }
    RoundProxy& round() const { return this->template proxy<RoundProxy>(); }
    TurnProxy& turns() const { return this->template proxy<TurnProxy>(); }
    CombatLogProxy& combatLog() const { return this->template proxy<CombatLogProxy>(); }
};

}  // namespace net

#include "net/controller/log/LogCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "net/model/services/facades.h"
#include "platform/mvc/Command.h"

namespace net {
namespace {

using kernel::KernelNotifications;

/// The player's game is over: nothing may reach the server on the player's behalf any more.
class AutoLogOutCommand final : public mvc::Command<> {
public:
    void execute() override { unmapServiceFacades(*this); }
};

}  // namespace

void mapLogCommands(const mvc::Actor& actor) {
    actor.mapKernel<AutoLogOutCommand>(KernelNotifications::AUTO_LOGOUT);
}

}  // namespace net

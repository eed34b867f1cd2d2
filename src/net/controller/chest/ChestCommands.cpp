#include "net/controller/chest/ChestCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "net/controller/chest/ApplyChestConfigCommand.h"

namespace net {

void mapChestCommands(const mvc::Actor& module) {
    module.mapKernel<ApplyChestConfigCommand>(kernel::KernelNotifications::NEW_CHEST_AVAILABLE);
}

}  // namespace net

/*
 * Connects the kernel notifications about chests and the daily bonus to the commands that answer
 * them.
 */
#include "net/controller/chest/ChestCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "net/controller/chest/ApplyChestConfigCommand.h"
#include "net/controller/chest/DailyBonusCommands.h"
#include "net/controller/chest/OpenChestCommands.h"

namespace net {

void mapChestCommands(const mvc::Actor& module) {
    using K = kernel::KernelNotifications;
    // Also sent for the base chest of the daily bonus and for the last chest of a fight, so those
    // chests get their wait and rewards by the same route.
    module.mapKernel<ApplyChestConfigCommand>(K::NEW_CHEST_AVAILABLE);
    module.mapKernel<OpenChestCheckCommand>(K::OPEN_CHEST_CHECK);
    module.mapKernel<OpenChestProceedCommand>(K::OPEN_CHEST_PROCEED);
    module.mapKernel<RequestChamberCommand>(K::REQUEST_CHAMBER);
    module.mapKernel<RequestDailyBonusCommand>(K::REQUEST_DAILY_BONUS);
    module.mapKernel<ClaimDailyBonusCommand>(K::CLAIM_DAILY_BONUS);
    module.mapKernel<ApplyConsecutiveBonusChestsCommand>(K::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS);
}

}  // namespace net

/*
 * Keeps a slot's chest and its share of the home screen's badge up to date.
 */
#include "kernel/vo/chest/ChamberSlotVO.h"

#include "kernel/vo/common/HomeNotificator.h"

namespace kernel {

void ChamberSlotVO::setChest(ChestVO* chest) {
    if (chest == chest_.get()) return;
    chest_ = chest;
    // Copied only here, so set the slot's own flag before its chest.
    if (chest) chest->free = free;
    invalidate();
}

void ChamberSlotVO::setCanStart(bool canStart) {
    if (canStart == canStart_) return;
    if (free) HomeNotificator::instance().addChests(canStart ? 1 : -1);
    change(canStart_, canStart);
}

}  // namespace kernel

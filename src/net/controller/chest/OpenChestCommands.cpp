/*
 * Answers a request on a chest in two stages. The check chooses between collecting, starting and
 * paying, and either sends OPEN_CHEST_PROCEED itself or hands it to the balance check along with
 * the price. The proceed command then marks the chest, loads what its rewards refer to and calls
 * the server. The collect mark links the two: while a chest of the chamber carries it, the check
 * lets no further request through.
 */
#include "net/controller/chest/OpenChestCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "net/model/config/FunctionalItemConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/services/UserServicesProxy.h"

namespace net {

using kernel::ChamberSlotVO;
using kernel::ChestVO;
using K = kernel::KernelNotifications;

void OpenChestCheckCommand::execute(ChamberSlotVO* slot) {
    if (!slot) throw std::invalid_argument("OPEN_CHEST_CHECK without a slot");
    ChestVO* chest = slot->chest();
    if (!chest || chest->collect()) return;
    if (collectingElsewhere(*slot)) {
        // The screen that asked holds the loader and waits for an answer; without one it could never be left.
        sendKernel(K::OPEN_CHEST_REJECT);
        sendKernel(K::RELEASE_LOADER, std::string(UserServicesProxy::OPEN_CHEST_HOLDER));
        return;
    }
    // An open chest is tested first, so it is collected without a price whatever its slot or timer
    // says.
    if (chest->open()) return proceed(*slot, true, kernel::OpenChestRequest::NO_REST);
    if (chest->waitTimer()) {
        // A running unlock is priced by wait() and not by waitTotal: at 600 of 3600 seconds, 600
        // is both the basis of the price and the rest that is passed on.
        if (slot->free) pay(*slot, chest->wait(), chest->wait());
        return;
    }
    // Tested before canStart, so a chest in the temporary slot is paid for at once and its unlock
    // is never started from here.
    if (slot->id() == ChamberSlotVO::TEMPORARY_ID) return pay(*slot, chest->waitTotal, chest->waitTotal);
    if (slot->canStart()) return proceed(*slot, false, kernel::OpenChestRequest::NO_REST);
    // A waiting chest is paid for in full, and the server works out the covered time itself.
    pay(*slot, chest->waitTotal, kernel::OpenChestRequest::NO_REST);
}

ChestVO* OpenChestCheckCommand::collectingElsewhere(const ChamberSlotVO& slot) {
    for (const auto& [id, other] : proxy<InventoryProxy>().chamber()) {
        // The asking slot is recognised by its address and left out, so that only the other slots
        // can block it.
        if (other.get() == &slot) continue;
        if (ChestVO* chest = other->chest(); chest && chest->collect()) return chest;
    }
    return nullptr;
}

void OpenChestCheckCommand::proceed(ChamberSlotVO& slot, bool collect, int rest) const {
    sendKernel(K::OPEN_CHEST_PROCEED, {&slot, collect, rest});
}

void OpenChestCheckCommand::pay(ChamberSlotVO& slot, int seconds, int rest) const {
    const auto price = kernel::BalanceUtils::calculateSkipTimePremium(seconds);
    // Both outcomes are prepared as notes: proceeding with collect set, as a paid chest is
    // collected at once, or aborting for this slot.
    check(*price, kernel::NoteVO::kernel(K::OPEN_CHEST_PROCEED, {&slot, true, rest}),
          kernel::NoteVO::kernel(K::OPEN_CHEST_ABORT, &slot));
}

void OpenChestProceedCommand::execute(const kernel::OpenChestRequest& request) {
    if (!request.slot || !request.slot->chest()) throw std::invalid_argument("OPEN_CHEST_PROCEED without a chest");
    slot_ = request.slot;
    collect_ = request.collect;
    rest_ = request.rest;
    ChestVO& chest = *slot_->chest();
    // Set before the first load, so that a second request arriving while the items load is already
    // turned away by the check.
    chest.setCollect(true);
    for (const auto& reward : chest.rewards()) {
        if (reward->type() == kernel::RewardVO::FUNCTIONAL_ITEM) itemIds_.push_back(reward->subType());
    }
    proxy<InventoryProxy>().loadFunctionalItems(itemIds_, bind(this, &OpenChestProceedCommand::loadItemConfigs));
}

void OpenChestProceedCommand::loadItemConfigs() {
    proxy<FunctionalItemConfigLoaderProxy>().loadItems(itemIds_, bind(this, &OpenChestProceedCommand::callServer));
}

void OpenChestProceedCommand::callServer() {
    proxy<UserServicesProxy>().openChest(*slot_, collect_, rest_);
}

void RequestChamberCommand::execute() {
    sendKernel(K::RESPONSE_CHAMBER, proxy<InventoryProxy>().chamber());
}

}  // namespace net

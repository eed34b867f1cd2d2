/*
 * Opens the popup of a chest slot, asks for the user once to choose the side of its pictures, and
 * on start either sends the unlock check or leads to the opening screen.
 */
#include "gui/view/chest/ChestPopupMediator.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/user/UserVO.h"

namespace gui {

using kernel::KernelNotifications;

void ShowChestPopupCommand::execute(kernel::ChamberSlotVO* slot) {
    if (!slot || !slot->chest()) return;
    mediate<ChestPopupMediator>(*make<ChestPopup>(*slot));
}

void ChestPopupMediator::onRegister() {
    PopupMediatorBase::onRegister();
    // Registered before the request, so an answer given within the send is not missed.
    addKernelHandler(KernelNotifications::RESPONSE_USER, bind(this, &ChestPopupMediator::handleUser));
    sendKernel(KernelNotifications::REQUEST_USER);
    view().onStart.add(bind(this, &ChestPopupMediator::start));
}

void ChestPopupMediator::handleUser(kernel::UserVO* user) {
    // The first answer settles the side; the pictures do not change while the popup is open.
    if (user && !view().userSide()) view().setUserSide(user->person().side());
}

void ChestPopupMediator::onRemove() {
    view().onStart.remove(bind(this, &ChestPopupMediator::start));
    PopupMediatorBase::onRemove();
}

void ChestPopupMediator::start() {
    kernel::ChamberSlotVO* slot = view().slot();
    if (!slot) return;
    // Both conditions must hold: an id equal to or below TEMPORARY_ID goes to the opening screen
    // even if canStart is true. The popup closes after either branch.
    if (slot->id() > kernel::ChamberSlotVO::TEMPORARY_ID && slot->canStart()) {
        sendKernel(KernelNotifications::OPEN_CHEST_CHECK, slot);
    } else {
        send(GUINotifications::SHOW_CHEST_OPENING_SCREEN, slot);
    }
    onClose();
}

}  // namespace gui

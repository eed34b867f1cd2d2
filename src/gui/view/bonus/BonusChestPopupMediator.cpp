/*
 * Opens the popup for a chest, then asks the kernel for the user to learn the player's side.
 */
#include "gui/view/bonus/BonusChestPopupMediator.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/user/UserVO.h"

namespace gui {

using kernel::KernelNotifications;

void ShowBonusChestPopupCommand::execute(kernel::BonusChestVO* chest) {
    if (!chest) return;
    mediate<BonusChestPopupMediator>(*make<BonusChestPopup>(*chest));
}

void BonusChestPopupMediator::onRegister() {
    PopupMediatorBase::onRegister();
    // Registered before the request below, so that an immediate answer is not missed. Only the
    // first side counts; later answers leave it alone.
    addKernelHandler(KernelNotifications::RESPONSE_USER, bind(this, [this](kernel::UserVO* user) {
                         if (user && !view().userSide()) view().setUserSide(user->person().side());
                     }));
    sendKernel(KernelNotifications::REQUEST_USER);
}

}  // namespace gui

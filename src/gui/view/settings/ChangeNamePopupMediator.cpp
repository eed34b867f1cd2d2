#include "gui/view/settings/ChangeNamePopupMediator.h"

#include "kernel/interfaces/IPushNotifications.h"
#include "kernel/utils/Push.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"

namespace gui {

void ShowChangeNamePopupCommand::execute(bool forTutorial) {
    sendKernel(KernelNotifications::TUTORIAL_PREVENTION_POPUP_OPENED, std::string(TUTORIAL_HOLDER));
    mediate<ChangeNamePopupMediator>(*make<ChangeNamePopup>(forTutorial));
}

void ChangeNamePopupMediator::onRegister() {
    BasicPopupMediatorWithUser::onRegister();
    addKernelHandler(KernelNotifications::CLOSE_CHANGE_NAME_POPUP, bind(this, &ChangeNamePopupMediator::close));
}

void ChangeNamePopupMediator::onAction() {
    const kernel::UserVO* user = view().user();
    const std::string& name = view().nameInput();
    if (user && name != user->person().name()) return sendKernel(KernelNotifications::CHANGE_NAME, name);
    close();
}

void ChangeNamePopupMediator::close() {
    unmediate(view());
}

void ChangeNamePopupMediator::onRemove() {
    if (view().tutorial()) {
        if (auto* push = kernel::Push::notifications()) push->requestPermissionIfNeeded();
    }
    sendKernel(KernelNotifications::TUTORIAL_PREVENTION_POPUP_CLOSED,
               std::string(ShowChangeNamePopupCommand::TUTORIAL_HOLDER));
    BasicPopupMediatorWithUser::onRemove();
}

}  // namespace gui

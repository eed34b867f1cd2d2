#include "gui/view/settings/ChangeNamePopupMediator.h"

#include "gui/GUINotifications.h"
#include "gui/model/ValueProxy.h"
#include "kernel/interfaces/IPushNotifications.h"
#include "kernel/utils/Push.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"

namespace gui {

void ShowChangeNamePopupCommand::execute(bool forTutorial) {
    proxy<ValueProxy>().namePopup = true;
    sendKernel(KernelNotifications::TUTORIAL_PREVENTION_POPUP_OPENED, std::string(TUTORIAL_HOLDER));
    const auto popup = make<ChangeNamePopup>(forTutorial);
    // The wait ends when the popup has gone from the screen, after its closing tween, however it was closed.
    popup->onDisposed.add(bind(this, &ShowChangeNamePopupCommand::popupGone));
    mediate<ChangeNamePopupMediator>(*popup);
}

void ShowChangeNamePopupCommand::popupGone() {
    auto& values = proxy<ValueProxy>();
    values.namePopup = false;
    // A tutorial that the closing has started goes first: the bonus does not open while one is shown.
    if (std::exchange(values.bonusWaiting, false) && values.bonus && !values.bonus->supplied())
        send(GUINotifications::SHOW_DAILY_BONUS_POPUP, values.bonus.get());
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

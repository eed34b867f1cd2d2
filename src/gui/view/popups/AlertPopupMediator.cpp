#include "gui/view/popups/AlertPopupMediator.h"

namespace gui {

void ShowAlertPopupCommand::execute(const kernel::AlertVO& vo) {
    const auto popup = make<AlertPopup>();
    popup->setVo(vo);
    send(GUINotifications::ADD_ERROR_SCREEN, popup);
    mediate<AlertPopupMediator>(*popup);
}

void AlertPopupMediator::onAction() {
    if (const Callback<> action = std::exchange(view().vo().action, nullptr)) action();
    PopupMediatorBase::onClose();
}

void AlertPopupMediator::onRemove() {
    // The error layer is no pop-up manager: it lets the alert go, and hides when it was the last.
    if (view().parent()) send(GUINotifications::REMOVE_ERROR_SCREEN, &view());
    PopupMediatorBase::onRemove();
}

}  // namespace gui

/*
 * Mediates a new popup on request, then sends it back as soon as the kernel reports combat over.
 */
#include "gui/view/popups/ElementsPopupMediator.h"

namespace gui {

void ShowElementsPopupCommand::execute() {
    mediate<ElementsPopupMediator>(*make<ElementsPopup>());
}

void ElementsPopupMediator::onRegister() {
    PopupMediatorBase::onRegister();
    addKernelHandler(KernelNotifications::COMBAT_OVER, bind(this, [this] { view().goBack(); }));
}

}  // namespace gui

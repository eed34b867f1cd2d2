/*
 * Opens a popup that explains an unfulfilled precondition, for as long as its command is mapped; a
 * null precondition opens nothing.
 */
#include "gui/view/combat/popups/PreconditionUnfulfilledMediator.h"

#include "kernel/messages/KernelNotifications.h"

namespace gui {

void ShowPreconditionUnfulfilledCommand::execute(kernel::PreconditionVO* precondition) {
    if (!precondition) return;
    const auto popup = make<PreconditionUnfulfilledPopup>();
    popup->setPrecondition(precondition);
    // Attached before the popup is added, so that its close handler is in place when the popup
    // appears.
    mediate<PreconditionUnfulfilledMediator>(*popup);
    popup->add();
}

void mapPreconditionPopupCommands(const mvc::Actor& actor) {
    actor.mapKernel<ShowPreconditionUnfulfilledCommand>(kernel::KernelNotifications::SHOW_PRECONDITION_UNFULFILLED);
}

void unmapPreconditionPopupCommands(const mvc::Actor& actor) {
    actor.unmapKernel(kernel::KernelNotifications::SHOW_PRECONDITION_UNFULFILLED);
}

}  // namespace gui

/*
 * Copies a question with its two notes into a popup, then sends one of them according to how the
 * popup ends. Both combat notifications are treated as a refusal until the player confirms.
 */
#include "gui/view/popups/QuestionPopupMediator.h"

namespace gui {

void ShowQuestionPopupCommand::execute(const kernel::QuestionVO& vo) {
    const auto popup = make<QuestionPopup>();
    popup->setQuestion(vo.question);
    popup->confirmNote = vo.confirmNote;
    popup->denyNote = vo.denyNote;
    popup->setHint(vo.hint);
    mediate<QuestionPopupMediator>(*popup);
}

void QuestionPopupMediator::onRegister() {
    PopupMediatorBase::onRegister();
    addKernelHandler(KernelNotifications::COMBAT_OVER, bind(this, &QuestionPopupMediator::closeFromOutside));
    addKernelHandler(KernelNotifications::COMBAT_ENDS, bind(this, &QuestionPopupMediator::closeFromOutside));
}

void QuestionPopupMediator::onAction() {
    // The confirmation may itself end the fight, and must not then count as a refusal too.
    removeKernelHandler(KernelNotifications::COMBAT_OVER, bind(this, &QuestionPopupMediator::closeFromOutside));
    removeKernelHandler(KernelNotifications::COMBAT_ENDS, bind(this, &QuestionPopupMediator::closeFromOutside));
    if (const auto note = view().confirmNote) note->send(*this);
    // Bypasses this class's own onClose, which would send the denying note after the confirming
    // one.
    PopupMediatorBase::onClose();
}

void QuestionPopupMediator::onClose() {
    if (const auto note = view().denyNote) note->send(*this);
    PopupMediatorBase::onClose();
}

// Goes through onClose, so a fight's end sends the denying note before closing.
void QuestionPopupMediator::closeFromOutside() {
    onClose();
}

}  // namespace gui

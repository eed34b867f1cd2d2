#pragma once

#include "gui/components/popups/QuestionPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "kernel/vo/user/QuestionVO.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Asks the player a question, on "SHOW_QUESTION_POPUP".
class ShowQuestionPopupCommand final : public mvc::Command<kernel::QuestionVO> {
public:
    void execute(const kernel::QuestionVO& vo) override;
};

/// Sends the confirming note on "OK" and the denying one on any other way out, the end of a fight included.
class QuestionPopupMediator final : public BasicPopupMediator<QuestionPopup> {
protected:
    void onRegister() override;
    void onAction() override;
    void onClose() override;

private:
    void closeFromOutside();
};

}  // namespace gui

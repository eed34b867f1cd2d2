/*
 * Binds system popup notifications, and the one for automatic logout, to the commands that answer
 * them, so that a sender needs to know the message and not the view behind it.
 */
#include "gui/controller/core/AutoLogoutCommand.h"
#include "gui/controller/core/coreCommands.h"
#include "gui/view/download/DownLoadPopupMediator.h"
#include "gui/view/popups/AlertPopupMediator.h"
#include "gui/view/popups/ElementsPopupMediator.h"
#include "gui/view/popups/NeedMoreCashMediator.h"
#include "gui/view/popups/QuestionPopupMediator.h"

namespace gui {

// Names from KernelNotifications go through mapKernel and names from GUINotifications through map.
void mapSystemPopupCommands(const mvc::Actor& module) {
    module.mapKernel<ShowNeedMoreCashCommand>(KernelNotifications::SHOW_NEED_MORE_CASH);
    module.map<ShowQuestionPopupCommand>(GUINotifications::SHOW_QUESTION_POPUP);
    module.mapKernel<ShowAlertPopupCommand>(KernelNotifications::SHOW_ALERT);
    module.map<ShowElementsPopupCommand>(GUINotifications::SHOW_ELEMENTS_POPUP);
    module.mapKernel<AutoLogoutCommand>(KernelNotifications::AUTO_LOGOUT);
    module.map<ShowDownLoadPopupCommand>(GUINotifications::SHOW_DOWNLOAD_POPUP);
}

}  // namespace gui

/*
 * Keeps the daily bonus state in `ValueProxy` and ties the commands to their messages.
 */
#include "gui/view/bonus/DailyBonusCommands.h"

#include "gui/GUINotifications.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/bonus/BonusChestPopupMediator.h"
#include "gui/view/bonus/DailyBonusPopupMediator.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/chest/DailyBonusVO.h"

namespace gui {

void ResponseDailyBonusCommand::execute(kernel::DailyBonusVO* bonus) {
    // Replaces the earlier bonus, even with null.
    proxy<ValueProxy>().bonus = bonus;
}

void HideDailyBonusPopupCommand::execute() {
    // `ShowDailyBonusPopupCommand` sets this flag and drops requests while it is true.
    proxy<ValueProxy>().dailyPopup = false;
}

void mapDailyBonusCommands(const mvc::Actor& module) {
    // Comes from the kernel; the three below answer notifications of the interface.
    module.mapKernel<ResponseDailyBonusCommand>(kernel::KernelNotifications::RESPONSE_DAILY_BONUS);
    module.map<HideDailyBonusPopupCommand>(GUINotifications::HIDE_DAILY_BONUS_POPUP);
    module.map<ShowDailyBonusPopupCommand>(GUINotifications::SHOW_DAILY_BONUS_POPUP);
    module.map<ShowBonusChestPopupCommand>(GUINotifications::SHOW_BONUS_CHEST_POPUP);
}

}  // namespace gui

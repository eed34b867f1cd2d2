/*
 * Opens the daily bonus popup at most once at a time and handles it until it is removed. The
 * `dailyPopup` flag links the two ends: the command sets it, and the notification sent on removal
 * leads to its being cleared.
 */
#include "gui/view/bonus/DailyBonusPopupMediator.h"

#include "gui/model/ValueProxy.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/chest/DailyBonusVO.h"

namespace gui {

using kernel::KernelNotifications;

void ShowDailyBonusPopupCommand::execute(kernel::DailyBonusVO* bonus) {
    auto& values = proxy<ValueProxy>();
    if (!bonus || values.tutorialActive || values.dailyPopup) return;
    // While the name popup is up, only the fact that a bonus waits is noted; the bonus itself is
    // not kept here.
    if (values.namePopup) {
        values.bonusWaiting = true;
        return;
    }
    values.dailyPopup = true;
    mediate<DailyBonusPopupMediator>(*make<DailyBonusPopup>(*bonus));
}

void DailyBonusPopupMediator::onRegister() {
    PopupMediatorBase::onRegister();
    view().onChest.add(bind(this, &DailyBonusPopupMediator::showChest));
    addHandler(GUINotifications::ADD_TUTORIAL_SCREEN, bind(this, [this] { onClose(); }));
    // Must precede the request below, or an answer given at once would be lost.
    addKernelHandler(KernelNotifications::RESPONSE_DAILY_BONUS, bind(this, &DailyBonusPopupMediator::handleBonus));
    sendKernel(KernelNotifications::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS);
}

void DailyBonusPopupMediator::onRemove() {
    send(GUINotifications::HIDE_DAILY_BONUS_POPUP);
    view().onChest.remove(bind(this, &DailyBonusPopupMediator::showChest));
    PopupMediatorBase::onRemove();
}

void DailyBonusPopupMediator::onAction() {
    // The bonus is read from the view before the popup closes.
    send(GUINotifications::SHOW_BONUS_CHEST_OPENING_SCREEN, view().bonus());
    onClose();
}

void DailyBonusPopupMediator::showChest(kernel::BonusChestVO* chest) {
    send(GUINotifications::SHOW_BONUS_CHEST_POPUP, chest);
}

void DailyBonusPopupMediator::handleBonus(kernel::DailyBonusVO* bonus) {
    view().setBonus(bonus);
}

}  // namespace gui

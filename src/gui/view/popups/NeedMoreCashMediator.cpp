/*
 * Puts a failed price check before the player and answers it: accepting sends its proceed note or
 * opens the shop, closing sends its abort note, if any.
 */
#include "gui/view/popups/NeedMoreCashMediator.h"

#include "kernel/vo/common/BalanceVO.h"

namespace gui {

void ShowNeedMoreCashCommand::execute(const kernel::NeedMoreCashVO& vo) {
    const auto popup = make<NeedMoreCashPopup>();
    popup->setVo(vo);
    mediate<NeedMoreCashMediator>(*popup);
}

void NeedMoreCashMediator::onAction() {
    const auto& vo = view().vo();
    if (!vo) return PopupMediatorBase::onClose();
    if (view().proceed()) {
        vo->proceed.send(*this);
    } else {
        const bool premium = vo->price && vo->price->currency() == kernel::CurrencyE::PREMIUM;
        send(GUINotifications::SHOW_SHOP_SCREEN, premium ? "payment" : "currency");
    }
    // The base version is called directly, since this class's own onClose would send the abort
    // note too.
    PopupMediatorBase::onClose();
}

void NeedMoreCashMediator::onClose() {
    const auto& vo = view().vo();
    if (vo && vo->abort) vo->abort->send(*this);
    PopupMediatorBase::onClose();
}

}  // namespace gui

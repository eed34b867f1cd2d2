#pragma once

#include "gui/components/popups/NeedMoreCashPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens the need-more-cash popup for a price that the balance cannot pay, on "SHOW_NEED_MORE_CASH".
class ShowNeedMoreCashCommand final : public mvc::Command<kernel::NeedMoreCashVO> {
public:
    void execute(const kernel::NeedMoreCashVO& vo) override;
};

/// Sends exactly one of the failed check's notes, or opens the shop: "yes" carries on or leads to the shop, anything
/// else gives up.
class NeedMoreCashMediator final : public BasicPopupMediatorWithUser<NeedMoreCashPopup> {
protected:
    void onAction() override;
    void onClose() override;
};

}  // namespace gui

#pragma once

#include "gui/components/shop/BuyProductPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Asks to confirm the purchase of a product, on "SHOW_BUY_PRODUCT_POPUP"; a product that cannot be bought now opens
/// nothing.
class ShowBuyProductPopupCommand final : public mvc::Command<kernel::IProduct*> {
public:
    void execute(kernel::IProduct* product) override;
};

/// A confirmed purchase goes to the price check, and the popup closes at once so that it cannot be confirmed twice.
class BuyProductPopupMediator final : public BasicPopupMediator<BuyProductPopup> {
protected:
    void onAction() override;
};

/// The purchase popup.
void mapBuyProductCommands(const mvc::Actor& module);

}  // namespace gui

/*
 * Asks for confirmation of a product and, once confirmed, hands it to the kernel's price check.
 */
#include "gui/view/shop/BuyProductPopupMediator.h"

#include "kernel/vo/shop/ProductVO.h"

namespace gui {

void ShowBuyProductPopupCommand::execute(kernel::IProduct* product) {
    auto* bought = dynamic_cast<kernel::ProductVO*>(product);
    // The cast yields null for a null product and for other kinds of IProduct, so these stop here
    // as restricted ones do.
    if (!bought || bought->isRestricted()) return;
    const auto popup = make<BuyProductPopup>();
    popup->setProduct(bought);
    mediate<BuyProductPopupMediator>(*popup);
}

void BuyProductPopupMediator::onAction() {
    kernel::IProduct* product = view().product();
    sendKernel(KernelNotifications::BUY_PRODUCT_CHECK, product);
    onClose();
}

void mapBuyProductCommands(const mvc::Actor& module) {
    module.map<ShowBuyProductPopupCommand>(GUINotifications::SHOW_BUY_PRODUCT_POPUP);
}

}  // namespace gui

#include "net/controller/shop/BuyProductCommands.h"

#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/IProduct.h"
#include "kernel/vo/shop/ProductVO.h"
#include "net/controller/common/BaseConsumeBalanceCommand.h"
#include "net/model/shop/ShopProxy.h"

namespace net {
namespace {

using namespace kernel;

/// Lets a purchase through only for a product that may still be bought, and has the need-more-cash popup offered when
/// the balance is short.
class BuyProductCheckCommand final : public BaseConsumeBalanceCommand<IProduct*> {
public:
    void execute(IProduct* product) override {
        auto* bought = dynamic_cast<ProductVO*>(product);
        if (!bought || bought->isRestricted()) return;
        if (!bought->price())
            return Logger::instance().log(LogLevelE::WARNING, this, "product without price: " + bought->sku());
        check(*bought->sales().chargedPrice(), NoteVO::kernel(KernelNotifications::BUY_PRODUCT_PROCEED, product));
    }
};

/// Holds the loading screen over the purchase; the shop releases it when the reply is handled, or at once when it
/// refuses the product.
class BuyProductProceedCommand final : public mvc::Command<IProduct*> {
public:
    void execute(IProduct* product) override {
        sendKernel(KernelNotifications::REQUEST_LOADER, ShopProxy::BUY_LOADER);
        auto* bought = dynamic_cast<ProductVO*>(product);
        if (!bought) return sendKernel(KernelNotifications::RELEASE_LOADER, std::string(ShopProxy::BUY_LOADER));
        proxy<ShopProxy>().buy(*bought);
    }
};

}  // namespace

void mapBuyProductCommands(const mvc::Actor& module) {
    module.mapKernel<BuyProductCheckCommand>(KernelNotifications::BUY_PRODUCT_CHECK);
    module.mapKernel<BuyProductProceedCommand>(KernelNotifications::BUY_PRODUCT_PROCEED);
}

}  // namespace net

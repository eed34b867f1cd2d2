/*
 * Buys products and asks how often products were bought before. A purchase first records an
 * analysis event from the price and the player's balance, then sends the product's sku and reports
 * the outcome as a bool. The amounts query answers with a list, which is empty after a handed-back
 * error. Without a service neither callback runs.
 */
#include "net/model/services/ShopServicesProxy.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/shop.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/IProduct.h"
#include "kernel/vo/shop/SalesVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/user/UserProxy.h"

namespace net {

using kernel::Dudiz;

void ShopServicesProxy::purchase(const kernel::IProduct& product, const Callback<bool>& onComplete) {
    auto* shop = service<domain::ShopService>();
    if (!shop) return;

    // The event records what the server takes, a running sale included.
    if (const Ref<kernel::BalanceVO> price = product.sales().chargedPrice()) {
        // Worked out before the request is sent, while the balance still includes the price: 500
        // held and 120 charged gives 380. A product without a charged price skips the event but is
        // still bought.
        const int left = proxy<UserProxy>().userVO()->getBalance(price->currency()).amount() - price->amount();
        Dudiz::hook().commit(Dudiz::Purchase{.tag = product.tag(),
                                             .sku = product.sku(),
                                             .priceAmount = price->amount(),
                                             .priceCurrency = kernel::CurrencyE::enumToConfig(price->currency()),
                                             .priceCurrencyLeft = left});
    }
    shop->buy(idRequest(product.sku()), bind(this, [this, onComplete](const domain::Reply& reply) {
                  // Called for success and failure alike, so the caller must check the flag.
                  onComplete(succeeded(reply, Receipt::from("purchase")));
              }));
}

void ShopServicesProxy::purchaseAmounts(const std::vector<std::string>& tags,
                                        const Callback<std::vector<domain::ProductAmount>>& onComplete) {
    auto* shop = service<domain::ShopService>();
    if (!shop) return;

    domain::ProductAmountsRequest request;
    for (const std::string& tag : tags) request.add_type(tag);
    shop->getBoughtAmounts(request, bind(this, [this, onComplete](const domain::Reply& reply) {
                               if (const auto* amounts = examineResult<domain::ProductAmountsResponse>(reply)) {
                                   // Copies the repeated field into a vector, so the caller's list
                                   // does not depend on the reply.
                                   return onComplete({amounts->amounts().begin(), amounts->amounts().end()});
                               }
                               // The products are then shown as never bought, rather than not at all.
                               if (handedBack(reply)) onComplete({});
                           }));
}

}  // namespace net

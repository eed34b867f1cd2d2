#pragma once

#include <vector>

#include "kernel/vo/fwd.h"
#include "net/model/services/BaseServicesProxy.h"

namespace net {

/// Buys products for in-game currency.
class ShopServicesProxy final : public BaseServicesProxy {
public:
    using BaseServicesProxy::BaseServicesProxy;

    /// `onComplete` is told, after any reply, whether the product was bought.
    void purchase(const kernel::IProduct& product, const Callback<bool>& onComplete);

    /// How often the player has bought the products of those tags.
    void purchaseAmounts(const std::vector<std::string>& tags,
                         const Callback<std::vector<domain::ProductAmount>>& onComplete);
};

}  // namespace net

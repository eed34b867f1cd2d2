#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/Signal.h"

namespace kernel {

class BillingProductVO;
class PersonVO;

using BillingProducts = std::vector<Ref<BillingProductVO>>;

/// Sells the packs of premium currency through the device's store.
class IBillingProvider : public virtual Object {
public:
    /// The store's number in the protocol.
    virtual int billingType() const = 0;
    virtual void init(PersonVO& user) = 0;

    /// Delivers the packs by rising amount, an empty list if the store keeps failing, or nothing if it is not set up.
    virtual void requestProducts(const Callback<std::optional<BillingProducts>>& onComplete) = 0;
    virtual void purchase(BillingProductVO& product) = 0;
    /// The server has accepted the purchase, so it can be consumed.
    virtual void validated(const std::string& productId) = 0;

    /// With the product id.
    Signal<std::string> onPurchase;
    Signal<std::string> onPurchaseAbort;
    /// With the product id, the transaction id, the receipt and the developer payload.
    Signal<std::string, std::string, std::string, std::string> onValidatePurchase;
};

}  // namespace kernel

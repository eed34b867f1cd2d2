#pragma once

#include <optional>
#include <vector>

#include "platform/native/Extension.h"
#include "platform/native/services.h"

namespace native {

struct StoreProduct {
    std::string id;
    std::string title;
    std::string description;
    std::string type;
    std::string source;
    std::string locale;
    std::string countryCode;
    std::string currencyCode;
    std::string currencySymbol;
    std::string priceString;
    double price = 0;
};

struct PurchaseRequest {
    std::string productId;
    std::string applicationUserName;
    std::string developerPayload;
};

struct Transaction {
    static constexpr auto PURCHASING = "transaction:purchasing";
    static constexpr auto PURCHASED = "transaction:purchased";
    static constexpr auto CANCELLED = "transaction:cancelled";
    static constexpr auto DEFERRED = "transaction:deferred";
    static constexpr auto REMOVED = "transaction:removed";
    static constexpr auto NOT_ALLOWED = "transaction:notallowed";
    static constexpr auto FAILED = "transaction:failed";
    static constexpr auto REFUNDED = "transaction:refunded";
    static constexpr auto RESTORED = "transaction:restored";

    std::string state;
    std::string productId;
    std::string id;
    std::string receipt;
    std::string developerPayload;
};

struct StoreError {
    static constexpr auto ALREADY_OWNED = "7";

    std::string code;
    std::string message;
};

/// The device's store. Operations that return a bool give false when the store refuses to begin them.
class Billing : public Extension {
public:
    /// Answered by `onSetup`. The key is empty when there is none.
    virtual void setup(const std::string& key) = 0;
    /// Answered by `onProductsLoaded` or `onProductsFailed`.
    virtual void getProducts(const std::vector<std::string>& ids) = 0;

    /// Answered by `onPurchasesUpdated` or `onPurchaseFailed`.
    virtual bool makePurchase(const PurchaseRequest& request) = 0;
    virtual bool finishPurchase(const Transaction& transaction) = 0;
    /// A bought product stays owned, and cannot be bought again, until it is consumed.
    virtual void consumePurchase(const std::string& productId, const std::string& applicationUserName) = 0;

    virtual bool canListPurchases() const = 0;
    /// Lists what the player owns. Answered by `onPurchasesListed` or `onListingFailed`.
    virtual bool getPurchases() = 0;
    /// Reports what the player owns through `onPurchasesUpdated`. Answered by `onRestored` or `onRestoreFailed`.
    virtual void restorePurchases() = 0;

    /// With whether it succeeded.
    Event<bool> onSetup;
    Event<std::vector<StoreProduct>> onProductsLoaded;
    Event<StoreError> onProductsFailed;
    Event<StoreError> onInvalidProduct;
    Event<std::vector<Transaction>> onPurchasesUpdated;
    Event<StoreError, std::optional<Transaction>> onPurchaseFailed;
    Event<Transaction> onConsumed;
    Event<StoreError> onConsumeFailed;
    Event<std::vector<Transaction>> onPurchasesListed;
    Event<StoreError> onListingFailed;
    Event<> onRestored;
    Event<StoreError> onRestoreFailed;
};

}  // namespace native

#pragma once

#include "kernel/interfaces/IBillingProvider.h"
#include "kernel/utils/Retry.h"
#include "platform/native/Billing.h"

namespace mobile {

/// Loads the six premium packs from the device's store, follows purchases through their states, hands bought ones on
/// for validation by the server, and consumes them once it has accepted them. Once the store is set up, the packs that
/// it holds bought and not consumed, from a run that ended too soon, go the same way.
class BillingProvider final : public kernel::IBillingProvider {
public:
    /// The key is empty when the store needs none.
    BillingProvider(int billingType, std::string appId, std::string billingKey = {});

    int billingType() const override { return billingType_; }
    void init(kernel::PersonVO& user) override;
    void requestProducts(const Callback<std::optional<kernel::BillingProducts>>& onComplete) override;
    void purchase(kernel::BillingProductVO& product) override;
    void validated(const std::string& productId) override;

private:
    /// The store is asked for the products again a little under a second after each failure, and given up at the 28th
    /// failure in a row.
    static constexpr kernel::Retry::Schedule PRODUCT_RETRIES{
        .firstWaitMs = 999, .longestWaitMs = 999, .giveUpAfter = 28};

    void onSetup(bool succeeded);
    void followStore();
    void readTemplate();

    void onProductsLoaded(const std::vector<native::StoreProduct>& storeProducts);
    void onProductsFailed(const native::StoreError& error);
    void deliverProducts(kernel::BillingProducts products);

    void onPurchasesUpdated(const std::vector<native::Transaction>& transactions);
    void advance(const native::Transaction& transaction);
    void finishBought(const native::Transaction& transaction);
    void cancel(const native::Transaction& transaction);
    void onPurchaseFailed(const native::StoreError& error, const std::optional<native::Transaction>& transaction);
    void recoverOwnedPurchases();
    void abort(const std::string& productId);
    void abortRunningPurchase();
    void setCollecting(const std::string& productId, bool collecting);

    int billingType_;
    std::string appId_;
    std::string billingKey_;
    Ref<kernel::PersonVO> user_;
    bool initialized_ = false;
    std::string idTemplate_;

    std::optional<kernel::BillingProducts> products_;
    Callback<std::optional<kernel::BillingProducts>> productsRequested_;
    kernel::Retry productRetries_{PRODUCT_RETRIES};
    /// The product whose purchase has neither gone to validation nor been aborted yet.
    std::string buying_;
};

}  // namespace mobile

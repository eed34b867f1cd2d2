#pragma once

#include "platform/native/Billing.h"
#include "platform/native/desktop/StandIn.h"

namespace native {

/// A store that sells whatever it is asked for and charges nothing. Like a real one, it remembers across runs what has
/// been bought and not yet consumed. A receipt is "sandbox:" followed by the transaction's id.
class SandboxStore final : public StandIn<Billing> {
public:
    void setup(const std::string& key) override;
    void getProducts(const std::vector<std::string>& ids) override;
    bool makePurchase(const PurchaseRequest& request) override;
    bool finishPurchase(const Transaction&) override { return finishesPurchases; }
    void consumePurchase(const std::string& productId, const std::string& applicationUserName) override;
    bool canListPurchases() const override { return listsPurchases; }
    bool getPurchases() override;
    void restorePurchases() override;

    std::vector<Transaction> owned() const;

    /// Given to the products in the order in which they are asked for; the last serves for any further ones.
    std::vector<double> prices{0.99, 4.99, 9.99, 19.99, 49.99, 99.99};
    /// What every product says of itself. An empty title is the product's id; the symbol stands before the price.
    std::string title;
    std::string description = "Nothing is charged in the sandbox.";
    std::string currencySymbol = "$";
    /// The state in which purchases end, such as `Transaction::CANCELLED`.
    std::string purchaseOutcome = Transaction::PURCHASED;
    /// How many of the next product requests fail.
    int productFailures = 0;
    bool setupSucceeds = true;
    bool finishesPurchases = true;
    bool listsPurchases = true;

private:
    StoreProduct productOf(const std::string& id, double price) const;
    void conclude(Transaction transaction);
};

}  // namespace native

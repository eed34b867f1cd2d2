/*
 * Plays a shop whose purchases are kept in a key-value store and so outlast the run. Requests send
 * their events through `later`, so a caller hears nothing before its own call has returned. A
 * purchase is first reported as pending; `conclude` then checks ownership, and only a PURCHASED
 * outcome is written to the ledger. Consuming erases the entry, after which the product can be
 * bought again.
 */
#include "platform/native/desktop/SandboxStore.h"

#include "platform/runtime/KeyValueStore.h"

namespace native {
namespace {

using runtime::Json;

constexpr auto OWNED = "owned";
constexpr auto PURCHASE_COUNT = "purchaseCount";
constexpr auto SERVICE_UNAVAILABLE = "2";
constexpr auto NOT_OWNED = "8";

runtime::KeyValueStore& ledger() {
    return runtime::KeyValueStore::open("sandbox-store");
}

void storeOwned(const Json& owned) {
    ledger().set(OWNED, owned);
    ledger().flush();
}

Transaction purchaseOf(const std::string& productId, const Json& entry) {
    return {.state = Transaction::PURCHASED,
            .productId = productId,
            .id = entry["id"].text(),
            .receipt = "sandbox:" + entry["id"].text(),
            .developerPayload = entry["payload"].text()};
}

Transaction recordPurchase(const Transaction& pending) {
    // The count is stored and grows with each purchase, so two made at the same clock reading
    // still get different ids.
    const double count = ledger().get(PURCHASE_COUNT).number() + 1;
    ledger().set(PURCHASE_COUNT, count);
    const Json entry =
        Json::object({{"id", fmt::format("{}-{}", runtime::wallTime(), count)}, {"payload", pending.developerPayload}});
    Json owned = ledger().get(OWNED);
    owned.set(pending.productId, entry);
    storeOwned(owned);
    return purchaseOf(pending.productId, entry);
}

}  // namespace

StoreProduct SandboxStore::productOf(const std::string& id, double price) const {
    return {.id = id,
            .title = title.empty() ? id : title,
            .description = description,
            .type = "inapp",
            .source = "sandbox",
            .locale = "en_US",
            .countryCode = "US",
            .currencyCode = "USD",
            .currencySymbol = currencySymbol,
            .priceString = currencySymbol + numbers::toFixed(price, 2),
            .price = price};
}

void SandboxStore::setup(const std::string&) {
    later([this] { onSetup.emit(setupSucceeds); });
}

void SandboxStore::getProducts(const std::vector<std::string>& ids) {
    if (productFailures > 0) {
        --productFailures;
        return later([this] { onProductsFailed.emit({SERVICE_UNAVAILABLE, "The store is unavailable."}); });
    }
    std::vector<StoreProduct> products;
    for (const std::string& id : ids) {
        // `products.size()` is the index of the product being made. With six prices, the eighth id
        // takes min(7, 5) = 5, the last price. `prices` must hold at least one.
        products.push_back(productOf(id, prices[std::min(products.size(), prices.size() - 1)]));
    }
    later([this, products] { onProductsLoaded.emit(products); });
}

bool SandboxStore::makePurchase(const PurchaseRequest& request) {
    const Transaction pending{
        .state = Transaction::PURCHASING, .productId = request.productId, .developerPayload = request.developerPayload};
    later([this, pending] { onPurchasesUpdated.emit({pending}); });
    // Queued after the pending report, which listeners should hear first; this relies on timers of
    // equal delay running in order.
    later([this, pending] { conclude(pending); });
    return true;
}

void SandboxStore::conclude(Transaction transaction) {
    // Checked when the turn comes, not at the request: of two purchases of one product queued
    // together, the second fails once the first is recorded.
    if (ledger().get(OWNED).has(transaction.productId)) {
        return onPurchaseFailed.emit({StoreError::ALREADY_OWNED, "The item is already owned."}, std::nullopt);
    }
    transaction.state = purchaseOutcome;
    onPurchasesUpdated.emit({purchaseOutcome == Transaction::PURCHASED ? recordPurchase(transaction) : transaction});
}

void SandboxStore::consumePurchase(const std::string& productId, const std::string&) {
    Json all = ledger().get(OWNED);
    if (!all.has(productId)) return later([this] { onConsumeFailed.emit({NOT_OWNED, "The item is not owned."}); });
    // The purchase is built and captured before the entry is erased, because its id and payload
    // come from there.
    later([this, purchase = purchaseOf(productId, all[productId])] { onConsumed.emit(purchase); });
    all.erase(productId);
    storeOwned(all);
}

bool SandboxStore::getPurchases() {
    later([this] { onPurchasesListed.emit(owned()); });
    return true;
}

void SandboxStore::restorePurchases() {
    later([this] {
        // Both events go out in one turn, the purchases first, so `onRestored` marks the end of
        // them.
        onPurchasesUpdated.emit(owned());
        onRestored.emit();
    });
}

std::vector<Transaction> SandboxStore::owned() const {
    const Json all = ledger().get(OWNED);
    std::vector<Transaction> purchases;
    for (const auto& [productId, entry] : all.members()) purchases.push_back(purchaseOf(productId, entry));
    return purchases;
}

}  // namespace native

/*
 * Sells packs through the device's store and reports each purchase's progress to the kernel.
 * `init` starts the store's setup; its success registers the listeners, recovers packs still owned
 * and loads the template for product ids, without which no products can be requested. Loaded
 * products become records ranked by value and are kept for later requests. A purchase runs from
 * the store's updates through `advance` and `finishBought` to validation, and `validated` then
 * consumes it. `buying_` names the one purchase that may still have to be aborted, and each way
 * out of a purchase has to clear it.
 */
#include "mobile/BillingProvider.h"

#include "assets/Asset.h"
#include "kernel/log/Logger.h"
#include "kernel/utils/TextLimits.h"
#include "kernel/vo/shop/BillingProductVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"

namespace mobile {
namespace {

using kernel::BillingProducts;
using kernel::BillingProductVO;
using kernel::LogLevelE;
using kernel::TextLimits;
using native::StoreError;
using native::Transaction;

// Each amount is put into the id template, and `recordOf` reads it back from the last part of the
// id. The template must therefore end its ids with a dot and the amount.
constexpr std::array PRODUCT_AMOUNTS{100, 550, 1200, 2500, 6500, 14000};
constexpr int PACK_PICTURES = 6;
// A deferred purchase counts as ended here and frees the interface. If it is reported as bought
// later, `advance` still takes it to validation, since that path does not require `buying_` to
// match.
constexpr std::array ABORTED_STATES{Transaction::CANCELLED, Transaction::DEFERRED, Transaction::REMOVED,
                                    Transaction::NOT_ALLOWED, Transaction::FAILED};

native::Billing& store() {
    return *native::services().billing;
}

void log(LogLevelE level, std::string message, std::string details = {}) {
    kernel::Logger::instance().log(level, "BillingProvider", std::move(message), std::move(details));
}

std::string describe(const Transaction& transaction) {
    return transaction.productId + " | " + transaction.developerPayload;
}

Ref<BillingProductVO> recordOf(const native::StoreProduct& product) {
    const auto record = make<BillingProductVO>();
    record->id = product.id;
    record->title = TextLimits::cut(product.title, TextLimits::PRODUCT_TITLE);
    record->description = TextLimits::cut(product.description, TextLimits::PRODUCT_DESCRIPTION);
    record->type = product.type;
    record->source = product.source;
    record->locale = product.locale;
    record->countryCode = product.countryCode;
    record->currencyCode = product.currencyCode;
    record->currencySymbol = product.currencySymbol;
    record->priceString = TextLimits::cut(product.priceString, TextLimits::PRICE);
    record->price = product.price;
    // An id ending in ".1200" gives 1200.
    record->amount = numbers::intFromText(text::split(product.id, ".").back());
    // What one unit of currency buys: 1200 for a price of 10 gives 120. `rank` compares the packs
    // by this figure.
    record->conversion = record->amount / product.price;
    return record;
}

/// Sorts the packs by amount, and tells each how it compares with the others.
void rank(BillingProducts& products) {
    double lowest = numbers::INFINITE;
    double highest = 0;
    for (const BillingProductVO* product : products) {
        lowest = std::min(lowest, product->conversion);
        highest = std::max(highest, product->conversion);
    }
    // Packs of equal amount keep the order in which the store listed them.
    std::stable_sort(products.begin(), products.end(),
                     [](const auto& a, const auto& b) { return a->amount < b->amount; });

    int position = 0;
    for (BillingProductVO* product : products) {
        // For the worst pack itself, a rounding error would be rounded up to a whole percent.
        const double surplus = product->conversion == lowest ? 0 : product->amount / (lowest * product->price) - 1;
        // The percentage that a pack gives beyond the worst rate, with fractions rounded up. If
        // the worst pack gives 100 for 1, a pack of 14000 for 110 would be worth 11000 at that
        // rate; the surplus is 27.27 percent and shows as 28.
        product->dealAmount = numbers::toInt32(std::ceil(surplus * 100));
        // A single pack has nothing to beat and gets no mark. Packs that tie for the highest rate
        // all get it.
        product->bestDeal = products.size() > 1 && product->conversion >= highest;
        // Pictures are numbered from 1 in order of amount; a seventh pack would share picture 6.
        product->asset = fmt::format("hud/bundles/Coinspack_{}", std::min(PACK_PICTURES, ++position));
    }
}

}  // namespace

BillingProvider::BillingProvider(int billingType, std::string appId, std::string billingKey)
    : billingType_(billingType), appId_(std::move(appId)), billingKey_(std::move(billingKey)) {}

void BillingProvider::init(kernel::PersonVO& user) {
    // The flag is set only by a successful setup, so `init` can be called again after a failed
    // one.
    if (initialized_) return;
    user_ = user;
    store().init(appId_);
    if (!store().isSupported()) return log(LogLevelE::WARNING, "IAP not supported!");
    // Both listeners are added before `setup`, so an answer or a purchase update that arrives
    // during it is heard.
    store().onPurchasesUpdated.add(bind(this, &BillingProvider::onPurchasesUpdated));
    store().onSetup.add(bind(this, &BillingProvider::onSetup));
    store().setup(billingKey_);
}

void BillingProvider::onSetup(bool succeeded) {
    store().onSetup.remove(bind(this, &BillingProvider::onSetup));
    if (!succeeded) {
        // Taken off again so that another `init` does not register it a second time and handle
        // each update twice.
        store().onPurchasesUpdated.remove(bind(this, &BillingProvider::onPurchasesUpdated));
        return log(LogLevelE::WARNING, "setup failed");
    }
    initialized_ = true;
    // The listeners must be in place before the recovery below, whose results come in through
    // them.
    followStore();
    // A pack paid for in a run that ended before the server had it, or before it was consumed, is still owned: it goes
    // through validation and consumption now, as it would have gone then.
    recoverOwnedPurchases();
    assets::Asset::enqueue("xml/billing.xml");
    // Until the template is read, `requestProducts` answers with no value, although `purchase`
    // already gets past its own check.
    assets::Asset::loadQueue(bind(this, &BillingProvider::readTemplate));
}

void BillingProvider::followStore() {
    store().onProductsLoaded.add(bind(this, &BillingProvider::onProductsLoaded));
    store().onProductsFailed.add(bind(this, &BillingProvider::onProductsFailed));
    store().onInvalidProduct.add(bind(this, [](const StoreError& error) {
        log(LogLevelE::WARNING, "invalid product: " + error.code, error.message);
    }));
    store().onPurchaseFailed.add(bind(this, &BillingProvider::onPurchaseFailed));
    // Consumption is only logged, as `validated` has already released the interface by then.
    store().onConsumed.add(bind(this, [](const Transaction& transaction) {
        log(LogLevelE::DEBUG, "consumed; validate purchase: " + describe(transaction));
    }));
    store().onConsumeFailed.add(bind(this, [](const StoreError& error) {
        log(LogLevelE::WARNING, "consume purchase failed with error code " + error.code);
    }));

    // However a recovery ends, a purchase that it has not brought to validation must let go of the interface.
    store().onPurchasesListed.add(bind(this, [this](const std::vector<Transaction>& owned) {
        // The listed packs go first: a bought one that matches `buying_` clears it on its way to
        // validation, so the abort that follows only reaches a purchase the list did not settle.
        onPurchasesUpdated(owned);
        abortRunningPurchase();
    }));
    store().onListingFailed.add(bind(this, [this](const StoreError& error) {
        log(LogLevelE::WARNING, "failed to load purchases with error code " + error.code);
        abortRunningPurchase();
    }));
    store().onRestored.add(bind(this, [this] {
        log(LogLevelE::DEBUG, "restored purchases");
        abortRunningPurchase();
    }));
    store().onRestoreFailed.add(bind(this, [this](const StoreError& error) {
        log(LogLevelE::ERROR, "failed to restore purchases due to: '" + error.message + "'");
        abortRunningPurchase();
    }));
}

void BillingProvider::readTemplate() {
    const std::string pattern = assets::Asset::manager().xml("billing").child("name").text();
    // "{amount}" stays in the text and is filled in for each pack later. A template that is not
    // empty also tells `requestProducts` that loading is done.
    idTemplate_ = text::replaceAll(pattern, "{appId}", runtime::device().applicationId);
    log(LogLevelE::DEBUG, "setup complete");
}

void BillingProvider::requestProducts(const Callback<std::optional<BillingProducts>>& onComplete) {
    // An empty list counts as retrieved too. Once the retries have been given up, callers get that
    // list at once and the store is not asked again.
    if (products_) {
        log(LogLevelE::DEBUG, "requestProducts - already retrieved");
        return onComplete(products_);
    }
    if (idTemplate_.empty()) {
        log(LogLevelE::DEBUG, "requestProducts - not initialized!");
        // No value means that the provider is not ready, as opposed to an empty list, which means
        // that there are no packs to show.
        return onComplete(std::nullopt);
    }
    // Stored before the store is asked, so that even an immediate answer finds it.
    productsRequested_ = onComplete;
    std::vector<std::string> ids;
    for (const int amount : PRODUCT_AMOUNTS)
        ids.push_back(text::replaceAll(idTemplate_, "{amount}", std::to_string(amount)));
    log(LogLevelE::DEBUG, "request products: [" + text::join(ids, ", ") + "]");
    store().getProducts(ids);
}

void BillingProvider::onProductsLoaded(const std::vector<native::StoreProduct>& storeProducts) {
    // Ends the run of failures, so the limit applies only to failures in a row.
    productRetries_.succeeded();
    BillingProducts products;
    for (const native::StoreProduct& product : storeProducts) products.push_back(recordOf(product));
    log(LogLevelE::DEBUG, fmt::format("loaded {} products", products.size()));
    rank(products);
    deliverProducts(std::move(products));
}

void BillingProvider::onProductsFailed(const StoreError& error) {
    const auto retry = [this] {
        // The waiting callback is taken out and handed to `requestProducts`, which stores it
        // again. If nobody is waiting any more, the retry does nothing.
        if (productsRequested_) requestProducts(std::exchange(productsRequested_, nullptr));
    };
    if (!productRetries_.scheduleAgain(bind(this, retry))) {
        log(LogLevelE::ERROR, fmt::format("failed to load products {} times; aborting", productRetries_.failures()),
            error.message);
        return deliverProducts({});
    }
    log(LogLevelE::WARNING, "failed to load products; retry in one second", error.message);
}

void BillingProvider::deliverProducts(BillingProducts products) {
    products_ = std::move(products);
    // The products are stored and the callback is taken out before it runs, so a callback that
    // requests products again gets the stored list and does not disturb a pending request.
    std::exchange(productsRequested_, nullptr)(products_);
}

void BillingProvider::purchase(BillingProductVO& product) {
    if (!initialized_) return;
    const std::string payload = fmt::format("{}~{}~{}~0", user_->id(), product.id, runtime::wallTime());
    // Set before the store is called, because a failure reported without a transaction can be tied
    // to a product only through this id.
    buying_ = product.id;
    const bool accepted = store().makePurchase({product.id, user_->name(), payload});
    log(LogLevelE::DEBUG, fmt::format("make purchase: {} | {} = {}", product.id, payload, accepted));
}

// The pack stops collecting without waiting for the store's answer. If consuming fails, the pack
// stays owned and the recovery at the next start picks it up.
void BillingProvider::validated(const std::string& productId) {
    log(LogLevelE::DEBUG, "purchase validated: " + productId);
    log(LogLevelE::DEBUG, "consume purchase: " + productId);
    store().consumePurchase(productId, user_->name());
    setCollecting(productId, false);
}

void BillingProvider::onPurchasesUpdated(const std::vector<Transaction>& transactions) {
    for (const Transaction& transaction : transactions) {
        log(LogLevelE::DEBUG, "purchase updated: " + transaction.state + " | " + describe(transaction));
        advance(transaction);
    }
}

void BillingProvider::advance(const Transaction& transaction) {
    if (transaction.state == Transaction::PURCHASING) {
        // Also covers a purchase whose first sign is the store's update, without a call to
        // `purchase`.
        buying_ = transaction.productId;
        onPurchase.execute(transaction.productId);
        setCollecting(transaction.productId, true);
    } else if (transaction.state == Transaction::PURCHASED) {
        finishBought(transaction);
    } else if (lists::contains(ABORTED_STATES, transaction.state)) {
        cancel(transaction);
    } else if (transaction.state == Transaction::REFUNDED || transaction.state == Transaction::RESTORED) {
        // These are only finished with the store; `buying_` and the collecting mark stay
        // untouched. Any state not named in this method is ignored.
        store().finishPurchase(transaction);
    }
}

void BillingProvider::finishBought(const Transaction& transaction) {
    if (!store().finishPurchase(transaction)) {
        // The pack stays owned, so the next start or the next attempt to buy it recovers it.
        log(LogLevelE::DEBUG, "finishing purchase failed: " + describe(transaction));
        return abort(transaction.productId);
    }
    // From here the purchase is waiting for validation, and a later `abortRunningPurchase` must
    // not cancel it. The comparison keeps a recovered pack from clearing another purchase that is
    // still running. The collecting mark stays on until `validated`.
    if (buying_ == transaction.productId) buying_.clear();
    onValidatePurchase.execute(transaction.productId, transaction.id, transaction.receipt,
                               transaction.developerPayload);
}

void BillingProvider::cancel(const Transaction& transaction) {
    // The result does not matter here, since the purchase is aborted either way.
    store().finishPurchase(transaction);
    abort(transaction.productId);
}

void BillingProvider::onPurchaseFailed(const StoreError& error, const std::optional<Transaction>& transaction) {
    if (error.code == StoreError::ALREADY_OWNED) {
        // The pack is already paid for, so it is recovered instead of aborted. `buying_` stays
        // set, and whichever way the recovery ends can release it.
        recoverOwnedPurchases();
    } else if (transaction) {
        log(LogLevelE::WARNING, "purchase failed: " + describe(*transaction) + " | with error code " + error.code);
        cancel(*transaction);
    } else {
        log(LogLevelE::WARNING, "purchase failed with error code " + error.code);
        abortRunningPurchase();
    }
}

// A store that cannot list purchases restores them instead. If a listing starts, its listeners
// finish the job; if it is refused, no answer will follow, so the running purchase is aborted
// right here.
void BillingProvider::recoverOwnedPurchases() {
    if (!store().canListPurchases()) return store().restorePurchases();
    if (store().getPurchases()) return;
    log(LogLevelE::WARNING, "getPurchases not supported!");
    abortRunningPurchase();
}

void BillingProvider::abort(const std::string& productId) {
    // Aborting pack B while pack A is being bought leaves A as the running purchase.
    if (buying_ == productId) buying_.clear();
    setCollecting(productId, false);
    onPurchaseAbort.execute(productId);
}

void BillingProvider::abortRunningPurchase() {
    // The id is moved out before the call. `abort` takes a reference, and if that were `buying_`
    // itself, clearing it would leave an empty id for the steps after it.
    if (!buying_.empty()) abort(std::exchange(buying_, {}));
}

void BillingProvider::setCollecting(const std::string& productId, bool collecting) {
    // Before the products are loaded there is nothing to mark, as with packs recovered at the
    // start. The loop runs over a copy of the list, but the records in it are the shared ones.
    for (BillingProductVO* product : products_.value_or(BillingProducts())) {
        if (product->id == productId) product->setCollecting(collecting);
    }
}

}  // namespace mobile

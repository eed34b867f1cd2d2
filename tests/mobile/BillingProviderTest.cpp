/*
 * Drives the billing provider against the desktop's sandbox store, whose switches decide whether
 * setup, listing, buying and finishing succeed. The provider's signals are written down as short
 * notes: a purchase begins, then goes to validation or is aborted. A bought pack stays owned in
 * the store until validated() consumes it, which is what lets a later start pick it up. Switches
 * that affect setup have to be set before startProvider(), and a restart needs startProvider()
 * again.
 */
#include "kernel/utils/TextLimits.h"
#include "kernel/vo/shop/BillingProductVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "mobile/BillingProvider.h"
#include "platform/native/desktop/desktop.h"
#include "platform/runtime/Device.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/assetService.h"

namespace mobile {
namespace {

using kernel::BillingProducts;
using native::Transaction;
using testing::ElementsAre;
using testing::IsEmpty;

// The notes show the order of signals and are cleared between steps. The validations are never
// cleared, so their indices run on across restarts within a test.
class BillingProviderTest : public support::KernelFixture {
protected:
    static native::SandboxStore& store() { return *native::desktop().billing; }

    void startProvider() {
        // With this pattern and the application id below, the pack of 100 is called "app.100".
        // Both must be in place before the provider starts.
        writePackageFile("data/xml/billing.xml", "<billing><name>{appId}.{amount}</name></billing>");
        runtime::device().applicationId = "app";
        support::startAssetService();
        provider = make<BillingProvider>(1, "key");
        // The listeners are attached before init(), because a pack left over from an earlier run
        // may be handed on for validation without a further call.
        provider->onPurchase.add(note("begin"));
        provider->onPurchaseAbort.add(note("abort"));
        provider->onValidatePurchase.add(unowned([this](const std::string& id, const std::string& transaction,
                                                        const std::string&, const std::string& payload) {
            notes.push_back("validate " + id);
            // The transaction and payload are kept together, so that a recovered purchase can be
            // compared with the original as a whole.
            validations.push_back(transaction + " " + payload);
        }));
        provider->init(*make<kernel::PersonVO>("7", "Ada", runtime::Xml()));
        advance(100);
    }

    std::optional<BillingProducts> products() {
        // The outer optional tells whether an answer came, the inner whether it held a list.
        // Without the two levels, "no store" could not be told from "not answered yet".
        std::optional<std::optional<BillingProducts>> answer;
        provider->requestProducts(unowned([&](const std::optional<BillingProducts>& list) { answer.emplace(list); }));
        EXPECT_TRUE(runUntil([&] { return answer.has_value(); }));
        return answer.value();
    }

    kernel::BillingProductVO& buySmallest() {
        kernel::BillingProductVO& pack = *products().value().front();
        // Clearing after the products have loaded leaves only the signals of this purchase, and of
        // the 100 ms that follow, in the notes.
        notes.clear();
        provider->purchase(pack);
        advance(100);
        return pack;
    }

    Callback<std::string> note(std::string what) {
        // The text is captured by value because the callback is called long after the argument is
        // gone.
        return unowned([this, what](const std::string& id) { notes.push_back(what + " " + id); });
    }

    Ref<BillingProvider> provider;
    std::vector<std::string> notes;
    std::vector<std::string> validations;
};

// Each entry reads id, advantage, "!" for the best deal and the last character of the asset. The
// smallest pack is the measure with +0, and only the pack with the largest advantage, +39, is
// marked.
TEST_F(BillingProviderTest, PacksAreComparedWithTheWorstDeal) {
    startProvider();
    std::vector<std::string> packs;
    const BillingProducts list = products().value();
    for (const kernel::BillingProductVO* pack : list) {
        packs.push_back(
            fmt::format("{} +{}{} {}", pack->id, pack->dealAmount, pack->bestDeal ? "!" : "", pack->asset.back()));
    }
    EXPECT_THAT(packs, ElementsAre("app.100 +0 1", "app.550 +10 2", "app.1200 +19 3", "app.2500 +24 4",
                                   "app.6500 +29 5", "app.14000 +39! 6"));
}

// The overlong texts are set before the start, and each field is cut to its own limit from the
// front. The amount is unaffected and remains 100.
TEST_F(BillingProviderTest, WhatTheStoreSaysOfAPackIsCutToWhatItsTileAndCalloutShow) {
    using kernel::TextLimits;
    const std::string overlong(4096, 'w');
    store().title = overlong;
    store().description = overlong;
    store().currencySymbol = overlong;
    startProvider();
    const kernel::BillingProductVO& pack = *products().value().front();
    EXPECT_EQ(pack.title, overlong.substr(0, TextLimits::PRODUCT_TITLE));
    EXPECT_EQ(pack.description, overlong.substr(0, TextLimits::PRODUCT_DESCRIPTION));
    EXPECT_EQ(pack.priceString, overlong.substr(0, TextLimits::PRICE));
    EXPECT_EQ(pack.amount, 100);
}

// A failed setup must still answer the request, otherwise a waiting caller would hang. The answer
// is no list at all, unlike the empty list given after repeated load failures.
TEST_F(BillingProviderTest, WithoutAStoreProductsAreAnsweredWithNothing) {
    store().setupSucceeds = false;
    log.expect("setup failed");
    startProvider();
    EXPECT_EQ(products(), std::nullopt);
}

TEST_F(BillingProviderTest, TheTwentyEighthFailedLoadGivesUpForGood) {
    startProvider();
    store().productFailures = 28;
    log.expect("retry in one second");
    log.expect("failed to load products 28 times; aborting");
    const double start = runtime::now();

    EXPECT_THAT(products().value(), IsEmpty());
    // Between 28 attempts lie 27 waits of 999 ms, 26,973 ms in all. The last failure answers at
    // once, without another wait.
    EXPECT_EQ(runtime::now() - start, 27 * 999);
    // A further request gets the empty list again and logs no new retry.
    EXPECT_THAT(products().value(), IsEmpty());
}

// A run that ends before the server has accepted a bought pack leaves it owned. The next start hands it on for
// validation once, as soon as the store is set up; a pack that the server did not accept stays owned, and an attempt to
// buy it again hands it on again.
TEST_F(BillingProviderTest, APurchaseInterruptedBeforeValidationIsRecoveredAtTheNextStartAndConsumedOnce) {
    startProvider();
    const runtime::WallTime boughtAt = runtime::wallTime();
    EXPECT_TRUE(buySmallest().collecting());
    EXPECT_THAT(notes, ElementsAre("begin app.100", "validate app.100"));
    // The payload joins the person's id, the product and the time of purchase with "~".
    EXPECT_THAT(validations.at(0), testing::EndsWith(fmt::format(" 7~app.100~{}~0", boughtAt)));

    restart();
    notes.clear();
    startProvider();
    advance(1000);
    EXPECT_THAT(notes, ElementsAre("validate app.100")) << "without a tap, and once";
    ASSERT_EQ(validations.size(), 2u);
    // The recovered purchase must carry the same transaction and the original purchase time, not
    // the time of the new start.
    EXPECT_EQ(validations.at(1), validations.at(0));

    const kernel::BillingProductVO& pack = buySmallest();
    EXPECT_THAT(notes, ElementsAre("begin app.100", "validate app.100"));
    EXPECT_EQ(validations.at(2), validations.at(0));

    // Only this call ends the collecting state and consumes the pack. Before it, another attempt
    // to buy just repeats the validation.
    provider->validated("app.100");
    EXPECT_FALSE(pack.collecting());
    EXPECT_THAT(store().owned(), IsEmpty());

    restart();
    notes.clear();
    startProvider();
    advance(1000);
    EXPECT_THAT(notes, IsEmpty()) << "a consumed pack is not handed on again";
}

// A store that lists nothing at once reports what it holds through a restore; one that refuses to list leaves the pack
// owned, for the next attempt to buy it.
TEST_F(BillingProviderTest, APackOwnedAtTheStartIsRecoveredThroughARestoreWhereTheStoreCannotList) {
    startProvider();
    // A purchase that the store does not finish is aborted but leaves the pack owned, which sets
    // up the state that the restart has to recover.
    store().finishesPurchases = false;
    buySmallest();
    store().finishesPurchases = true;
    store().listsPurchases = false;

    restart();
    notes.clear();
    startProvider();
    advance(1000);
    EXPECT_THAT(notes, ElementsAre("validate app.100"));
}

// Each outcome must also free the provider for another purchase, since the next round of the loop
// buys the same pack again.
TEST_F(BillingProviderTest, APurchaseThatEndsBadlyIsAborted) {
    startProvider();
    for (const auto* state : {Transaction::CANCELLED, Transaction::NOT_ALLOWED, Transaction::FAILED}) {
        store().purchaseOutcome = state;
        EXPECT_FALSE(buySmallest().collecting()) << state;
        EXPECT_THAT(notes, ElementsAre("begin app.100", "abort app.100")) << state;
    }
}

TEST_F(BillingProviderTest, AFailureWithoutATransactionAbortsTheRunningPurchase) {
    startProvider();
    log.expect("purchase failed with error code 6");
    log.expect("failed to load purchases with error code 2");
    // With this outcome the purchase gets no usable answer and stays open, so the failures emitted
    // below find it running.
    store().purchaseOutcome = "transaction:unanswered";

    const kernel::BillingProductVO& pack = buySmallest();
    // No transaction comes with the failure, so the provider has to apply it to the purchase in
    // progress.
    store().onPurchaseFailed.emit({"6", ""}, std::nullopt);
    EXPECT_FALSE(pack.collecting());
    EXPECT_THAT(notes, ElementsAre("begin app.100", "abort app.100"));

    buySmallest();
    // A failed listing ends the running purchase in the same way, or the pack would stay in the
    // collecting state.
    store().onListingFailed.emit({"2", ""});
    EXPECT_THAT(notes, ElementsAre("begin app.100", "abort app.100"));
}

TEST_F(BillingProviderTest, APurchaseThatTheStoreWillNotFinishIsAbortedAndStaysOwned) {
    startProvider();
    store().finishesPurchases = false;
    EXPECT_FALSE(buySmallest().collecting());
    EXPECT_THAT(notes, ElementsAre("begin app.100", "abort app.100"));

    // The pack is still owned from the aborted attempt. Buying it again leads to validation even
    // though the store now refuses to list what it holds.
    store().finishesPurchases = true;
    store().listsPurchases = false;
    buySmallest();
    EXPECT_THAT(notes, ElementsAre("begin app.100", "validate app.100"));
}

}  // namespace
}  // namespace mobile

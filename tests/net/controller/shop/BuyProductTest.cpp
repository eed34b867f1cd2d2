/*
 * Checks a purchase in its two steps. BUY_PRODUCT_CHECK compares the balance with the price to pay
 * and goes on to BUY_PRODUCT_PROCEED or offers SHOW_NEED_MORE_CASH; the second step holds the
 * loader around the call to ShopService/buy. The fixture prepares one product for 50, and each
 * test sets the balance or the stock that decides the way taken.
 */
#include "domain/proto/common.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/common/SaleVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "net/controller/shop/BuyProductCommands.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using K = KernelNotifications;

class BuyProductTest : public support::NetStateFixture {
protected:
    BuyProductTest() {
        start();
        fakeServer();
        mapBuyProductCommands(*net);
        // Tag and sku together form "bundle_starter", the name under which the sale in a later
        // test lists this product.
        product->setTag("bundle");
        product->setPrice(make<BalanceVO>(CurrencyE::FREE, 50).get());
        // names() is expected to list only notifications watched here, so the BUY_PRODUCT_CHECK
        // that a test sends itself does not show up in it.
        messages->watch(K::BUY_PRODUCT_PROCEED, K::SHOW_NEED_MORE_CASH, K::REQUEST_LOADER, K::RELEASE_LOADER);
    }

    // Puts the amount bought, 2, above the limit of 1, so the product can no longer be bought.
    void restrict() {
        product->boughtAmountRestriction().setLimit(1);
        product->boughtAmountRestriction().setCurrent(2);
    }

    // Created before the constructor body runs, which then tags and prices it.
    Ref<ProductVO> product = make<ProductVO>("starter");
};

TEST_F(BuyProductTest, ExactlyThePriceBuysAtOnceUnderTheLoadingScreen) {
    // Balance and price are equal, the lowest balance that still buys; the next test takes 49, the
    // highest that does not.
    user->getBalance(CurrencyE::FREE).setAmount(50);
    messages->sendKernel(K::BUY_PRODUCT_CHECK, static_cast<IProduct*>(product.get()));
    EXPECT_EQ(messages->count(K::BUY_PRODUCT_PROCEED), 1);
    EXPECT_EQ(messages->count(K::REQUEST_LOADER), 1);
    EXPECT_EQ(messages->count(K::SHOW_NEED_MORE_CASH), 0);
    // The release names the loader it gives back, so a different id here would leave the requested
    // one standing.
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "shop-buy");
    ASSERT_EQ(requestsTo<domain::IdRequest>("ShopService/buy").size(), 1u);
    EXPECT_EQ(requestsTo<domain::IdRequest>("ShopService/buy")[0].id(), "starter");
    EXPECT_FALSE(product->collecting());
}

TEST_F(BuyProductTest, OneShortOffersTheNeedMoreCashPopupWithThePurchaseAsItsWayOn) {
    user->getBalance(CurrencyE::FREE).setAmount(49);
    messages->sendKernel(K::BUY_PRODUCT_CHECK, static_cast<IProduct*>(product.get()));
    // Comparing the whole list also proves that no loader was requested and no purchase went
    // ahead.
    ASSERT_EQ(messages->names(), std::vector<std::string>{"SHOW_NEED_MORE_CASH"});
    const NeedMoreCashVO offer = messages->last(K::SHOW_NEED_MORE_CASH);
    // The popup is given the full price of 50, not the 1 that is missing. Its way on is the second
    // step itself, and there is no note for giving up.
    EXPECT_EQ(offer.price->amount(), 50);
    EXPECT_EQ(offer.proceed.noteName(), "BUY_PRODUCT_PROCEED");
    EXPECT_FALSE(offer.abort);
    EXPECT_TRUE(calls.empty());
}

// The server takes 30 of 50 while the sale of 60 percent runs, rounded up as it rounds. The balance is checked against
// that, and a shortfall asks for that.
TEST_F(BuyProductTest, ARunningSaleIsWhatTheBalanceIsCheckedAgainstAndWhatAShortfallAsksFor) {
    const auto sale = make<SaleVO>(0, 60, 60, std::vector<std::string>{"bundle_starter"});
    product->sales().addSale(*sale);
    // The sale leaves 60 percent to pay: 50 x 0.6 = 30, so a balance of 30 is just enough although
    // the list price is 50.
    user->getBalance(CurrencyE::FREE).setAmount(30);
    messages->sendKernel(K::BUY_PRODUCT_CHECK, static_cast<IProduct*>(product.get()));
    EXPECT_EQ(messages->count(K::BUY_PRODUCT_PROCEED), 1) << "30 buys it";
    EXPECT_EQ(messages->count(K::SHOW_NEED_MORE_CASH), 0);

    // At 49 the rounding decides: rounded down or to the nearest, 29.4 would become 29 and this
    // balance would buy the product.
    user->getBalance(CurrencyE::FREE).setAmount(29);
    product->setPrice(make<BalanceVO>(CurrencyE::FREE, 49).get());
    messages->sendKernel(K::BUY_PRODUCT_CHECK, static_cast<IProduct*>(product.get()));
    ASSERT_EQ(messages->count(K::SHOW_NEED_MORE_CASH), 1);
    EXPECT_EQ(messages->last(K::SHOW_NEED_MORE_CASH).price->amount(), 30) << "49 x 0.6 = 29.4, rounded up";
}

TEST_F(BuyProductTest, AProductThatCanNoLongerBeBoughtIsNotBoughtAndLeavesNoLoaderHeld) {
    // Ten times the price, so a lack of money cannot be what stops the purchase.
    user->getBalance(CurrencyE::FREE).setAmount(500);
    restrict();
    messages->sendKernel(K::BUY_PRODUCT_CHECK, static_cast<IProduct*>(product.get()));
    EXPECT_TRUE(messages->names().empty()) << "the check stops silently";

    // The popup may have stayed open while the stock changed: the purchase step then gives the lock back at once.
    messages->sendKernel(K::BUY_PRODUCT_PROCEED, static_cast<IProduct*>(product.get()));
    EXPECT_EQ(messages->count(K::REQUEST_LOADER), 1);
    EXPECT_EQ(messages->count(K::RELEASE_LOADER), 1);
    // The loader was taken and given back without a request to the server in between.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace net

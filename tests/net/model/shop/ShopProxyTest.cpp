/*
 * Drives the shop's product handling with XML files that the fixture writes and server answers
 * that it makes up itself. The constructor lays down the product and restriction files, starts the
 * state and hooks in the answers, so a test changes just what differs before its first request.
 * From there a test asks for products by tag, lets pending work settle, and buys from what came
 * back. The outcome is read in three places: the product objects, the requests that reached the
 * fake server, and the watched messages. Products are shared with the proxy, so a reference taken
 * from one answer shows what a later purchase or request changes.
 */
#include "domain/proto/common.pb.h"
#include "domain/proto/inventory.pb.h"
#include "domain/proto/shop.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/common/SaleVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/shop/ShopProxy.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using testing::ElementsAre;
using K = KernelNotifications;

class ShopProxyTest : public support::NetStateFixture {
protected:
    ShopProxyTest() {
        // The sort numbers give the order of the answers: orbs 5 and gift 6 come before hidden 9
        // from the second list. Tests may replace this list or a product's file after the
        // constructor, as long as they do so before the first request that needs it.
        writeXml("shop/products", R"(<products>
            <product sku="gems_s" sort="1" type="currency" filter="shop"/>
            <product sku="gems_l" sort="2" type="currency" filter="shop"/>
            <product sku="gems_x" sort="3" type="currency" filter="shop"/>
            <product sku="starter" sort="4" type="bundle" filter="shop"/>
            <product sku="orbs" sort="5" type="functionalitem" filter="shop"/>
            <product sku="gift" sort="6" type="functionalitem" filter="other"/>
            <product sku="staff" sort="7" type="functionalitem" role="admin"/></products>)");
        // No product() call follows for this sku, so it has a list entry and no file of its own.
        writeXml("shop/notforsale", R"(<products><product sku="hidden" sort="9" type="functionalitem"/></products>)");
        // The three packs rank by units per price: 100 / 10 = 10, 300 / 20 = 15 and 1000 / 20 =
        // 50. Changing an amount here moves the best deal that the tests expect.
        product("gems_s", R"(<price currency="free" amount="10"/><item type="currency" id="premium" amount="100"/>)");
        product("gems_l", R"(<price currency="free" amount="20"/><item type="currency" id="premium" amount="300"/>)");
        product("gems_x", R"(<price currency="free" amount="20"/><item type="currency" id="premium" amount="1000"/>)");
        product("starter", R"(<price currency="free" amount="10"/><item type="currency" id="premium" amount="50"/>
            <item type="functionalitem" id="Convert_Small" amount="2"/>)");
        product("orbs",
                R"(<price currency="free" amount="50"/><item type="functionalitem" id="Convert_Small" amount="5"/>)");
        product("gift", R"(<item type="functionalitem" id="MediPack_Small" amount="1"/>)");
        // With the 50 premium set below, the large pack fits (50 + 300 = 350), while gems_x would
        // end at 1050 and is restricted.
        writeXml("restrictions/currency_premium", R"(<restriction maxamount="500"/>)");
        // The type's file and the item's file overlap on purpose: Convert_Small takes its level 3
        // from here and its amount of 20 from its own file, not the 10 given for the type.
        writeXml("restrictions/functionalitem", R"(<restriction minlevel="3" maxamount="10"/>)");
        writeXml("restrictions/functionalitem_Convert_Small", R"(<restriction maxamount="20"/>)");
        writeXml("functionalitems/Convert_Small", R"(<item precondition="catchable" impact="convert"/>)");
        writeXml("functionalitems/MediPack_Small", R"(<item impact="heal"/>)");
        start();
        fakeServer();
        // The answer is worked out anew for a request, so a test can flip purchasesFail between
        // two purchases.
        answer = [this](const std::string& name) { return reply(name); };
        user->getBalance(CurrencyE::PREMIUM).setAmount(50);
        messages->watch(K::RELEASE_LOADER, K::RESPONSE_SHOP_TAGS);
    }

    void product(const std::string& sku, const std::string& content) const {
        writeXml("shop/" + sku, "<product>" + content + "</product>");
    }

    // Plays the server by service name. Two names get lists with fixed amounts, 3 Convert_Small
    // held and 2 orbs bought; other names, ShopService/buy among them, get the plain result that
    // purchasesFail decides. The bought amounts do not grow with a purchase, so a higher count in
    // a product comes from the client's own counting.
    domain::Reply reply(const std::string& name) const {
        if (name == "InventoryService/getFunctionalItems") {
            domain::FunctionalItemsInventoryResponse items;
            auto& item = *items.add_items();
            item.set_id("Convert_Small");
            item.set_amount(3);
            return domain::Reply::of(items);
        }
        if (name == "ShopService/getBoughtAmounts") {
            domain::ProductAmountsResponse amounts;
            auto& bought = *amounts.add_amounts();
            bought.set_sku("orbs");
            bought.set_amount(2);
            return domain::Reply::of(amounts);
        }
        domain::ResultResponse result;
        result.set_result(purchasesFail ? domain::ResultResponse::ERROR : domain::ResultResponse::SUCCESS);
        return domain::Reply::of(result);
    }

    // Returns the products that the proxy hands to the callback. The callback writes into a local
    // by reference, so settle() has to run before the return; without it the map would still be
    // empty and the reference would outlive its target. An empty result therefore also means that
    // no answer came.
    ProductMap request(const std::vector<std::string>& tags, ComplexityE complexity = ComplexityE::HIGH) {
        ProductMap answered;
        get<ShopProxy>().requestProducts(
            tags, {}, complexity, bind(messages.get(), [&](const ProductMap& products) { answered = products; }));
        settle();
        return answered;
    }

    bool purchasesFail = false;
};

TEST_F(ShopProxyTest, AFullRequestGivesLimitsHoldingsAndPurchasesAndLeavesOutWhatCannotBeHad) {
    const ProductMap products = request({"functionalitem"});
    // The admin's product is not for this player; the one without a file stays as the overview has it.
    EXPECT_THAT(products.keys(), ElementsAre("orbs", "gift", "hidden"));
    // The key is in the map although its value is null, so a caller has to test the product and
    // not just the key.
    EXPECT_FALSE(products.get("gift")) << "no price, and the player holds none";
    EXPECT_EQ(products.get("hidden")->complexity(), ComplexityE::LOW);

    const ProductVO& orbs = *products.get("orbs");
    ASSERT_EQ(orbs.items().size(), 1u);
    const ProductItemVO& item = *orbs.items()[0];
    EXPECT_EQ(item.levelRestriction().unlockLevel(), 3) << "from the type's file";
    EXPECT_EQ(item.stockAmountRestriction().limit(), 20) << "the item's own file wins";
    EXPECT_EQ(item.currentAmount(), 3);
    EXPECT_EQ(orbs.boughtAmount(), 2u);
    EXPECT_EQ(get<InventoryProxy>().functionalItems().get("Convert_Small")->precondition, "catchable");
    EXPECT_TRUE(get<InventoryProxy>().functionalItems().get("Convert_Small")->buyable);

    // The holdings and the bought amounts are fetched for the first request and kept, so opening
    // the shop again asks the server for neither.
    request({"functionalitem"});
    EXPECT_EQ(requestsTo<domain::ProductAmountsRequest>("ShopService/getBoughtAmounts").size(), 1u);
    EXPECT_EQ(requestsTo<domain::FunctionalItemsInventoryRequest>("InventoryService/getFunctionalItems").size(), 1u);
}

TEST_F(ShopProxyTest, TheBestDealIsTheHighestConversionOfItsKindThatCanBeBought) {
    // The starter bundle holds a Convert_Small, which needs level 3. Below that level the bundle
    // would be restricted and could not take the sticker.
    person->setLevel(3);
    const ProductMap products = request({"currency", "bundle"});
    EXPECT_FALSE(products.get("gems_s")->bestDeal);
    EXPECT_TRUE(products.get("gems_l")->bestDeal);
    EXPECT_TRUE(products.get("gems_x")->isRestricted()) << "it would lift the holdings above the limit";
    EXPECT_FALSE(products.get("gems_x")->bestDeal);
    EXPECT_TRUE(products.get("starter")->bestDeal) << "a bundle competes only with bundles";
    // Both contents count towards the conversion: (50 + 2) / 10 = 5.2.
    EXPECT_DOUBLE_EQ(products.get("starter")->conversion, 5.2);
}

// Half off makes the small pack 100 for 5 of what the server takes, but the sticker ranks the prices as they stand: the
// large pack, 300 for 20, keeps it. Once the large one has been bought as often as it may be, the small one takes the
// sticker at once, and its tile is told.
TEST_F(ShopProxyTest, TheBestDealGoesByThePriceAsItStandsAndLeavesAPackAtOnceWhenItIsBought) {
    // Written before the first request, so the proxy loads this file in place of the
    // constructor's. One purchase uses up the pack.
    writeXml("shop/gems_l", R"(<product buyableAmount="1"><price currency="free" amount="20"/>
        <item type="currency" id="premium" amount="300"/></product>)");
    // The tag joins the type and the sku, so the sale touches this pack alone. Its price drops
    // from 10 to 5, but the conversion stays 100 / 10 = 10; reckoned from the sale price it would
    // be 20 and beat the large pack's 15.
    get<ShopProxy>().addSale(0, 60, 50, {"currency_gems_s"});
    ProductMap products = request({"currency"});
    ProductVO& small = *products.get("gems_s");
    ProductVO& large = *products.get("gems_l");
    EXPECT_EQ(small.sales().chargedPrice()->amount(), 5);
    EXPECT_DOUBLE_EQ(small.conversion, 10);
    EXPECT_FALSE(small.bestDeal);
    EXPECT_TRUE(large.bestDeal);

    int told = 0;
    // Added after the request, so the count starts at zero and covers the purchase alone. There is
    // no settle() after buy(), because the sticker has to move on the product objects already
    // held.
    small.radio.add(bind(messages.get(), [&told] { ++told; }));
    get<ShopProxy>().buy(large);
    EXPECT_FALSE(large.bestDeal) << "it cannot be bought again";
    EXPECT_TRUE(small.bestDeal);
    EXPECT_EQ(told, 1);
}

TEST_F(ShopProxyTest, AStockAtTheLimitOfItsNumberIsStillFarAboveTheShopsLimit) {
    // The server counts items unsigned; read as -1 they would leave room for more orbs, which it refuses.
    get<InventoryProxy>().addFunctionalItem("Convert_Small", 4'294'967'295u, false);
    // Lifts the level restriction, so that the amount is the one thing left that can restrict the
    // orbs.
    person->setLevel(3);
    ProductVO& orbs = *request({"functionalitem"}).get("orbs");
    EXPECT_EQ(orbs.items()[0]->currentAmount(), 4'294'967'295);
    EXPECT_TRUE(orbs.isRestricted());
    get<ShopProxy>().buy(orbs);
    EXPECT_TRUE(requestsTo<domain::IdRequest>("ShopService/buy").empty());
}

TEST_F(ShopProxyTest, AProductMayFillTheHoldingsUpToTheLimitButNotBeyond) {
    // The limit of premium currency is 500, and the small pack brings 100.
    user->getBalance(CurrencyE::PREMIUM).setAmount(400);
    // The answered map is a temporary; the reference lives on because the proxy keeps the product.
    // The second request below refreshes this same object, which is why pack turns restricted
    // without being fetched again.
    ProductVO& pack = *request({"currency"}).get("gems_s");
    EXPECT_FALSE(pack.isRestricted()) << "it reaches the limit exactly";
    get<ShopProxy>().buy(pack);
    EXPECT_EQ(requestsTo<domain::IdRequest>("ShopService/buy").size(), 1u);

    // One unit more than before: 401 + 100 = 501 passes the limit of 500.
    user->getBalance(CurrencyE::PREMIUM).setAmount(401);
    request({"currency"});
    EXPECT_TRUE(pack.isRestricted());
    get<ShopProxy>().buy(pack);
    EXPECT_EQ(requestsTo<domain::IdRequest>("ShopService/buy").size(), 1u);
    // One release for the purchase that went out and one for the refused one. A refusal has to
    // release the loader too, or the shop would stay behind it.
    EXPECT_EQ(messages->count(K::RELEASE_LOADER), 2);
}

TEST_F(ShopProxyTest, AMonsterRequestIsServedAtLeastWithTheProductFiles) {
    // Replaces the whole list, and no file is written for the cub, so the answer rests on the list
    // entry alone.
    writeXml("shop/products", R"(<products><product sku="cub" type="monster"/></products>)");
    const ProductMap products = request({"monster"}, ComplexityE::LOW);
    EXPECT_EQ(products.get("cub")->complexity(), ComplexityE::LOW) << "its file is not installed";
}

TEST_F(ShopProxyTest, APurchaseCountsOnlyWhenItGoesThrough) {
    request({"functionalitem"});
    ProductVO& orbs = *request({"functionalitem"}).get("orbs");
    // The player starts below level 3, so buy() refuses before anything is sent, yet still
    // releases its loader.
    get<ShopProxy>().buy(orbs);
    EXPECT_TRUE(requestsTo<domain::IdRequest>("ShopService/buy").empty()) << "the player's level is too low";
    EXPECT_THAT(messages->payloads(K::RELEASE_LOADER), ElementsAre("shop-buy"));

    person->setLevel(3);
    purchasesFail = true;
    get<ShopProxy>().buy(orbs);
    // A failed purchase must clear the collecting state, or the product would look as if its
    // purchase were still under way.
    EXPECT_FALSE(orbs.collecting());
    EXPECT_EQ(request({"functionalitem"}).get("orbs")->boughtAmount(), 2);

    purchasesFail = false;
    get<ShopProxy>().buy(orbs);
    // Two and not three: the failed and the successful purchase reached the server, the refused
    // one did not.
    EXPECT_EQ(requestsTo<domain::IdRequest>("ShopService/buy").size(), 2u);
    // The 2 from the server plus the one that went through. The failed purchase added nothing, and
    // the new request does not set the count back.
    EXPECT_EQ(request({"functionalitem"}).get("orbs")->boughtAmount(), 3);
    EXPECT_EQ(messages->count(K::RELEASE_LOADER), 3);
}

// The Explorer's Kit may be bought once. Its second purchase once went to the server, whose refusal logged the player
// out; a product bought as often as its limit allows is now refused here, as it is when the shop is opened again.
TEST_F(ShopProxyTest, AProductBoughtAsOftenAsItsLimitAllowsIsNotBoughtAgain) {
    // The bundle is rewritten without the Convert_Small, so no level is needed and the purchase
    // limit alone decides.
    writeXml("shop/starter", R"(<product buyableAmount="1"><price currency="free" amount="10"/>
        <item type="currency" id="premium" amount="50"/></product>)");
    ProductVO& starter = *request({"bundle"}).get("starter");
    EXPECT_FALSE(starter.isRestricted());
    get<ShopProxy>().buy(starter);
    settle();
    EXPECT_TRUE(starter.boughtAmountRestriction().isRestricted()) << "bought once of once";
    get<ShopProxy>().buy(starter);
    settle();
    EXPECT_EQ(requestsTo<domain::IdRequest>("ShopService/buy").size(), 1u);
    // The server's amounts do not mention the starter, so this holds because a new request keeps
    // the count made at the purchase.
    EXPECT_TRUE(request({"bundle"}).get("starter")->isRestricted());

    const ProductVO& orbs = *request({"functionalitem"}).get("orbs");
    EXPECT_EQ(orbs.boughtAmount(), 2);
    EXPECT_FALSE(orbs.boughtAmountRestriction().isRestricted()) << "a file without a limit limits nothing";
}

TEST_F(ShopProxyTest, TagsFollowTheFilterAndTheBestSaleIsAnsweredAgainWhenSalesChange) {
    get<ShopProxy>().requestTags("shop");
    settle();
    // Each type is named once although three currency products carry the filter, and in the order
    // of the list. The gift has another filter and adds nothing.
    EXPECT_THAT(messages->last(K::RESPONSE_SHOP_TAGS), ElementsAre("currency", "bundle", "functionalitem"));

    // The response message depends on the filter asked for, so it has to be watched under that
    // same name before the first request.
    const auto response = K::bestSaleResponse("all");
    messages->watch(response);
    auto& shop = get<ShopProxy>();
    shop.addSale(0, 10, 80, {"currency"});
    shop.addSale(0, 20, 70, {"bundle_starter"});
    // The server's share is unsigned: the largest is the dearest, not a price of -1 %.
    shop.addSale(0, 20, 4'294'967'295u, {"currency"});
    shop.requestBestSale("all");
    shop.requestBestSale("all");
    EXPECT_EQ(messages->last(response)->percent(), 70u);
    // Between the two ends, 10 and 20 seconds: the 80 % sale is over and the 70 % sale still runs.
    // The change repeats the answer to both requests, which makes 2 + 2 = 4, and the best share
    // stays 70 as the lowest.
    advance(15'000);
    // The first sale ended, and each of the two requests is answered.
    const auto answers = messages->payloads(response);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[3]->percent(), 70u);
}

}  // namespace
}  // namespace net

/*
 * Checks that the full list of functional items joins two sources: the items that shop products
 * contain, read from configuration files, and the amounts the player owns, answered by the server.
 * The fixture writes all files before start() and then sets up the server's answers. One request
 * leads to one answer that holds both kinds of items.
 */
#include "domain/proto/inventory.pb.h"
#include "domain/proto/shop.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "net/controller/shop/ShopCommands.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using K = KernelNotifications;

class FunctionalItemsRequestTest : public support::NetStateFixture {
protected:
    FunctionalItemsRequestTest() {
        // The list only names the products; price and content come from a file per sku, such as
        // shop/orbs.
        writeXml("shop/products", R"(<products>
            <product sku="orbs" sort="1" type="functionalitem" filter="shop"/>
            <product sku="packs" sort="2" type="functionalitem" filter="shop"/>
            <product sku="broken" sort="3" type="functionalitem" filter="shop"/></products>)");
        writeXml("shop/notforsale", "<products/>");
        // The 5 is what one purchase gives. It differs from the 3 that the server reports as
        // owned, so the test can tell which of them ends up in the item.
        writeXml("shop/orbs", R"(<product><price currency="free" amount="50"/>
            <item type="functionalitem" id="Convert_Small" amount="5"/></product>)");
        writeXml("shop/packs", R"(<product><price currency="free" amount="20"/>
            <item type="functionalitem" id="MediPack_Large" amount="1"/></product>)");
        writeXml("functionalitems/Convert_Small", R"(<item precondition="targetCatchable" impact="convert"/>)");
        writeXml("functionalitems/MediPack_Large", R"(<item precondition="selfHealable" impact="heal"/>)");
        start();
        fakeServer();
        // Answers by the name of the call: the bought amounts are empty, and any other call gets
        // an inventory with 3 of Convert_Small. MediPack_Large is left out of it on purpose, as
        // the item that is sold but not owned.
        answer = [](const std::string& name) {
            if (name == "ShopService/getBoughtAmounts") return domain::Reply::of(domain::ProductAmountsResponse{});
            domain::FunctionalItemsInventoryResponse items;
            auto& item = *items.add_items();
            item.set_id("Convert_Small");
            item.set_amount(3);
            return domain::Reply::of(items);
        };
        mapShopCommands(*net);
        messages->watch(K::RESPONSE_FULL_FUNCTIONAL_ITEMS_LIST);
    }
};

// "broken" has no product file, so it never reaches full detail: it is asked for once more, then the items go out.
TEST_F(FunctionalItemsRequestTest, ItemsOnSaleComeWithThoseOwnedEvenWhenAProductNeverCompletes) {
    messages->sendKernel(K::REQUEST_FULL_FUNCTIONAL_ITEMS_LIST);
    // Lets the loads and the repeated request for "broken" run out; the count of 1 below then
    // shows that the retry does not cause a second answer.
    settle();
    ASSERT_EQ(messages->count(K::RESPONSE_FULL_FUNCTIONAL_ITEMS_LIST), 1);
    const FunctionalItemMap items = messages->last(K::RESPONSE_FULL_FUNCTIONAL_ITEMS_LIST);
    ASSERT_THAT(items.keys(), testing::UnorderedElementsAre("Convert_Small", "MediPack_Large"));
    // The owned amount from the server, not the 5 in the product.
    EXPECT_EQ(items.get("Convert_Small")->amount(), 3);
    EXPECT_EQ(items.get("MediPack_Large")->amount(), 0) << "sold, not owned";
    // The precondition comes from the item's own file, so it is filled in for an item the player
    // does not own as well.
    EXPECT_EQ(items.get("MediPack_Large")->precondition, "selfHealable");
    EXPECT_TRUE(items.get("MediPack_Large")->buyable);
}

}  // namespace
}  // namespace net

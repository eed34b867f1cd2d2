/*
 * Checks the two questions asked about a list of rewards: how much the player already holds of
 * each, and which limit applies to each. Both answers are maps from reward type to amounts by id.
 * Holdings are gathered from the functional items on the server, the balance and the owned
 * monsters; limits come from restriction files, which the fixture writes before start().
 */
#include "domain/proto/inventory.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "net/controller/shop/ShopCommands.h"
#include "net/model/inventory/InventoryProxy.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using testing::ElementsAre;
using K = KernelNotifications;
using Amounts = OrderedMap<std::string, std::int64_t>;

class RewardRequestsTest : public support::NetStateFixture {
protected:
    RewardRequestsTest() {
        // The limit for the whole type is 10, and A has its own of 3. B has no file, so it falls
        // back to 10.
        writeXml("restrictions/functionalitem", R"(<restriction maxamount="10"/>)");
        writeXml("restrictions/functionalitem_A", R"(<restriction maxamount="3"/>)");
        start();
        fakeServer();
        // Reports only A. B is missing from the answer and must therefore count as 0 instead of
        // being left out.
        answer = [](const std::string&) {
            domain::FunctionalItemsInventoryResponse items;
            auto& item = *items.add_items();
            item.set_id("A");
            item.set_amount(4);
            return domain::Reply::of(items);
        };
        mapShopCommands(*net);
        messages->watch(K::RESPONSE_INVENTORY_FOR_REWARDS, K::RESPONSE_RESTRICTIONS_FOR_REWARDS);
        // The id "m_M" and the sku "M" differ, which shows that monster rewards are counted by
        // sku.
        get<InventoryProxy>().addMonster(dto("m_M", "M"), false);
        user->getBalance(CurrencyE::FREE).setAmount(250);
    }

    // A appears twice, so that ids have to be merged. The reward amounts, such as 1 and 2 for A,
    // must not leak into the holdings.
    RewardList rewards = {make<RewardVO>(1, "fi", "A"), make<RewardVO>(2, "fi", "A"),
                          make<RewardVO>(5, "currency", "free"), make<RewardVO>(1, "monster", "M"),
                          make<RewardVO>(1, "fi", "B")};
};

TEST_F(RewardRequestsTest, HoldingsOfEachRewardComeAfterOneLoadOfTheItems) {
    messages->sendKernel(K::REQUEST_INVENTORY_FOR_REWARDS, rewards);
    settle();
    const RewardAmounts held = messages->last(K::RESPONSE_INVENTORY_FOR_REWARDS);
    EXPECT_EQ(held.get("fi"), (Amounts{{"A", 4}, {"B", 0}}));
    EXPECT_EQ(held.get("currency"), (Amounts{{"free", 250}}));
    EXPECT_EQ(held.get("monster"), (Amounts{{"M", 1}}));
    const auto loads = requestsTo<domain::FunctionalItemsInventoryRequest>("InventoryService/getFunctionalItems");
    ASSERT_EQ(loads.size(), 1u);
    // A is asked for once despite its two rewards, and neither the currency nor the monster is
    // sent as an item id.
    EXPECT_THAT(loads[0].itemids(), ElementsAre("A", "B"));

    // Nothing has to be loaded for an empty list, so the answer is read without settle().
    messages->sendKernel(K::REQUEST_INVENTORY_FOR_REWARDS, RewardList{});
    EXPECT_TRUE(messages->last(K::RESPONSE_INVENTORY_FOR_REWARDS).empty());
}

TEST_F(RewardRequestsTest, AnItemsOwnLimitWinsOverThatOfItsType) {
    messages->sendKernel(K::REQUEST_RESTRICTIONS_FOR_REWARDS, rewards);
    settle();
    const RewardAmounts limits = messages->last(K::RESPONSE_RESTRICTIONS_FOR_REWARDS);
    EXPECT_EQ(limits.get("fi"), (Amounts{{"A", 3}, {"B", 10}}));
    EXPECT_TRUE(limits.contains("monster")) << "a reward without a limit still has its type";
    EXPECT_TRUE(limits.get("monster").empty());
}

}  // namespace
}  // namespace net

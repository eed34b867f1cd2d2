#include "net/controller/shop/ShopCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/common/IProduct.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/NetModuleNotifications.h"
#include "net/controller/shop/BuyProductCommands.h"
#include "net/model/config/ShopConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/shop/ShopProxy.h"
#include "net/model/user/UserProxy.h"
#include "platform/mvc/Command.h"

namespace net {
namespace {

using namespace kernel;

constexpr auto MONSTER = "monster";
constexpr auto CURRENCY = "currency";
/// Rewards name functional items so; their restrictions are filed under the shop's item type.
constexpr auto FUNCTIONAL_ITEM = FunctionalItemVO::KIND;
constexpr auto FUNCTIONAL_ITEM_RESTRICTION = "functionalitem";

void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (!lists::contains(list, value)) list.push_back(value);
}

class RequestShopTagsCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& filter) override { proxy<ShopProxy>().requestTags(filter); }
};

/// Every screen wants the products complete, so all are asked for at HIGH.
class RequestProductsCommand final : public mvc::Command<RequestProductsVO> {
public:
    void execute(const RequestProductsVO& request) override {
        proxy<ShopProxy>().requestProducts(request.tags, request.skus, ComplexityE::HIGH);
    }
};

class RequestBestSaleCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& target) override { proxy<ShopProxy>().requestBestSale(target); }
};

class AddSalesToProductCommand final : public mvc::Command<IProduct*> {
public:
    void execute(IProduct* product) override {
        if (product) proxy<ShopProxy>().addSalesToProduct(*product);
    }
};

/// Answers how much the player holds of each reward, once the functional items among them are known.
class RequestInventoryForRewardsCommand final : public mvc::Command<RewardList> {
public:
    void execute(const RewardList& rewards) override {
        rewards_ = rewards;
        for (const auto& reward : rewards) {
            addOnce(types_, reward->type());
            if (reward->type() == FUNCTIONAL_ITEM) addOnce(itemIds_, reward->subType());
        }
        loadNext();
    }

private:
    void loadNext() {
        while (!types_.empty()) {
            const std::string type = types_.back();
            types_.pop_back();
            if (type == FUNCTIONAL_ITEM) {
                return proxy<InventoryProxy>().loadFunctionalItems(
                    itemIds_, bind(this, &RequestInventoryForRewardsCommand::loadNext));
            }
        }
        answer();
    }

    void answer() {
        const auto& inventory = proxy<InventoryProxy>();
        UserVO& user = *proxy<UserProxy>().userVO();
        RewardAmounts amounts;
        for (const auto& reward : rewards_) {
            auto& ofType = amounts[reward->type()];
            const std::string& subType = reward->subType();
            if (reward->type() == MONSTER) ofType.set(subType, inventory.ownsMonster(subType) ? 1 : 0);
            if (reward->type() == FUNCTIONAL_ITEM) ofType.set(subType, inventory.functionalItemAmount(subType));
            if (reward->type() == CURRENCY)
                ofType.set(subType, user.getBalance(CurrencyE::configToEnum(subType)).amount());
        }
        sendKernel(KernelNotifications::RESPONSE_INVENTORY_FOR_REWARDS, amounts);
    }

    RewardList rewards_;
    std::vector<std::string> types_;
    std::vector<std::string> itemIds_;
};

/// Answers the most of each reward that the player may hold, where a restriction gives a limit.
class RequestRestrictionsForRewardsCommand final : public mvc::Command<RewardList> {
public:
    void execute(const RewardList& rewards) override {
        std::vector<std::string> ids;
        for (const auto& reward : rewards) {
            for (const auto& id : ShopConfigLoaderProxy::restrictionIds(restrictionType(*reward), reward->subType())) {
                addOnce(ids, id);
            }
        }
        proxy<ShopConfigLoaderProxy>().loadRestrictions(
            ids, bind(this, [this, rewards] {
                const auto& config = proxy<ShopConfigLoaderProxy>();
                RewardAmounts limits;
                for (const auto& reward : rewards) {
                    auto& ofType = limits[reward->type()];
                    const auto most = config.limit(restrictionType(*reward), reward->subType(), "maxamount");
                    if (most) ofType.set(reward->subType(), *most);
                }
                sendKernel(KernelNotifications::RESPONSE_RESTRICTIONS_FOR_REWARDS, limits);
            }));
    }

private:
    static std::string restrictionType(const RewardVO& reward) {
        return reward.type() == FUNCTIONAL_ITEM ? FUNCTIONAL_ITEM_RESTRICTION : reward.type();
    }
};

/// Answers the player's functional items with every item the shop sells among them: loading the item products in full
/// makes the shop create the records of items not owned and fill in what a fight needs of them.
class RequestFunctionalItemsCommand final : public mvc::Command<> {
public:
    void execute() override { request({}); }

private:
    static constexpr auto TAG = "functionalitem";

    void request(const std::vector<std::string>& skus) {
        asked_ = skus;
        proxy<ShopProxy>().requestProducts({TAG}, skus, ComplexityE::HIGH,
                                           bind(this, &RequestFunctionalItemsCommand::onProducts));
    }

    void onProducts(const ProductMap& products) {
        std::vector<std::string> incomplete;
        for (const auto& [sku, product] : products) {
            // The shop drops what the player can neither buy nor holds; that is no product to complete.
            if (product && product->complexity() < ComplexityE::HIGH) incomplete.push_back(sku);
        }
        // A product whose details never arrive would be asked for without end: once a second request brings none of
        // its products further, the items are answered as they are.
        const bool progressed = asked_.empty() || incomplete.size() < asked_.size();
        if (!incomplete.empty() && progressed) return request(incomplete);
        sendKernel(KernelNotifications::RESPONSE_FULL_FUNCTIONAL_ITEMS_LIST, proxy<InventoryProxy>().functionalItems());
    }

    std::vector<std::string> asked_;
};

}  // namespace

void mapShopCommands(const mvc::Actor& module) {
    using Notes = KernelNotifications;
    module.mapKernel<RequestShopTagsCommand>(Notes::REQUEST_SHOP_TAGS);
    module.mapKernel<RequestProductsCommand>(Notes::REQUEST_PRODUCTS);
    module.mapKernel<RequestBestSaleCommand>(Notes::REQUEST_BEST_SALE);
    module.mapKernel<RequestInventoryForRewardsCommand>(Notes::REQUEST_INVENTORY_FOR_REWARDS);
    module.mapKernel<RequestRestrictionsForRewardsCommand>(Notes::REQUEST_RESTRICTIONS_FOR_REWARDS);
    module.mapKernel<RequestFunctionalItemsCommand>(Notes::REQUEST_FULL_FUNCTIONAL_ITEMS_LIST);
    module.map<AddSalesToProductCommand>(NetModuleNotifications::ADD_SALES_TO_PRODUCT);
    mapBuyProductCommands(module);
}

}  // namespace net

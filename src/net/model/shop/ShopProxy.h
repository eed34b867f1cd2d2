#pragma once

#include <map>

#include "kernel/enums/MonsterEnums.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

/// The shop's products and running sales, and the purchase of a product for one of the game's currencies.
class ShopProxy final : public mvc::Proxy {
public:
    using Names = std::vector<std::string>;

    /// Held by the sender of a purchase, and released by `buy`.
    static constexpr auto BUY_LOADER = "shop-buy";

    /// Answers RESPONSE_SHOP_TAGS with the tags of the products that have this filter, or none.
    void requestTags(const std::string& filter);
    /// The products with those skus or, without any, all products of the tags: LOW from the overview, MEDIUM with
    /// price and items, HIGH with restrictions and holdings. Without a callback it answers RESPONSE_PRODUCTS.
    void requestProducts(const Names& tags, const Names& skus, kernel::ComplexityE complexity,
                         const Callback<kernel::ProductMap>& onComplete = {});
    /// Tells the products what the player now holds of an item.
    void updateProductsByInventory(const std::string& type, const std::string& id, std::int64_t amount);

    void buy(kernel::ProductVO& product);

    /// `start` and `end` are seconds from now; `percent` is the share of the price to pay.
    void addSale(int start, int end, std::uint32_t percent, const Names& targets);
    /// Moves the window of the sale with that percent and those targets, or adds one.
    void updateSale(int start, int end, std::uint32_t percent, const Names& targets);
    void addSalesToProduct(kernel::IProduct& product) const;
    /// Answers now, and again whenever a sale begins or ends. The target "all" matches every sale.
    void requestBestSale(const std::string& target);

private:
    friend class ProductRequest;

    void onPurchased(kernel::ProductVO& product, bool success);
    /// Marks the best offers of the tag again, among all its products, so that a product that can no longer be bought
    /// gives up its mark at once rather than at the next request.
    void remarkBestOffers(const std::string& tag);
    void answerBestSale(const std::string& target);
    void onSaleChanged();

    kernel::ProductMap products_;
    /// By tag, the complexity that all of its products have reached.
    std::map<std::string, kernel::ComplexityE> stages_;
    /// By tag and sku. A tag has its entry from the moment its amounts are first asked for.
    std::map<std::string, OrderedMap<std::string, std::uint32_t>> boughtAmounts_;
    std::vector<Ref<kernel::SaleVO>> sales_;
    Names saleRequests_;
};

}  // namespace net

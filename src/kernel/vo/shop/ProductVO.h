#pragma once

#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/IProduct.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/SalesVO.h"

namespace kernel {

/// Something that the shop sells for one of the game's currencies. It takes its picture from its first item, and
/// its texts too unless it has its own.
class ProductVO final : public TitleDescriptionVO, public virtual IProduct {
public:
    using Items = std::vector<Ref<ProductItemVO>>;

    static constexpr auto BUNDLE = "shop_products";

    explicit ProductVO(std::string sku);

    const std::string& sku() const override { return sku_; }
    const std::string& tag() const override { return tag_; }
    void setTag(std::string tag);
    ComplexityE complexity() const override { return complexity_; }
    void setComplexity(ComplexityE complexity);
    /// Null for a product that is not for sale.
    BalanceVO* price() const override { return price_; }
    void setPrice(BalanceVO* price);
    SalesVO& sales() const override { return *sales_; }
    /// A texture that replaces the first item's picture; empty for none.
    const std::string& optionalPic() const { return optionalPic_; }
    void setOptionalPic(std::string texture);
    bool isUsable() const override { return isUsable_; }
    void setIsUsable(bool usable);
    /// A purchase is running.
    bool collecting() const { return collecting_; }
    void setCollecting(bool collecting);

    const Items& items() const { return items_; }
    /// The item's restrictions join the product's lists.
    void addItem(ProductItemVO& item);
    void removeItems();
    bool isBundle() const override { return items_.size() > 1; }
    int stockAmounts() const override;
    /// Whether all its items are the same thing (one type, one id), so that their amounts add up to a count of it.
    bool ofOneKind() const;
    std::int64_t currentStockAmounts() const override;

    /// Whether any of the four locks forbids a purchase: the bought amount, a level, a stock limit or a cooldown.
    bool isRestricted() const;
    std::uint32_t boughtAmount() const override { return boughtAmount_; }
    void setBoughtAmount(std::uint32_t amount);
    RestrictionByAmount& boughtAmountRestriction() const override { return *boughtAmountRestriction_; }
    void setBoughtAmountRestriction(RestrictionByAmount& restriction);
    RestrictionList& levelRestriction() const override { return *levelRestriction_; }
    RestrictionList& stockAmountRestriction() const override { return *stockAmountRestriction_; }
    RestrictionByLevel* highestLevelRestriction() const override;
    RestrictionByAmount* worstStockAmountRestriction() const override;
    TimerVO* cooldownTimer() const override;

    std::string atlasName() const override;
    std::string textureName() const override;
    std::string extraIconUrl() const override { return {}; }
    std::string bundleName() const override;
    std::string resourceId() const override;

    int sorting = 0;
    std::string filter;
    /// Goods per unit of price, for currencies and bundles.
    double conversion = numbers::NOT_SET;
    /// By how many percent its conversion beats the worst of its group.
    double deal = numbers::NOT_SET;
    /// It has the best conversion of its group.
    bool bestDeal = false;

private:
    const ProductItemVO* itemWithTexts() const;

    void countPurchases();

    std::string sku_;
    std::string tag_;
    ComplexityE complexity_;
    Ref<BalanceVO> price_;
    Ref<SalesVO> sales_;
    std::string optionalPic_;
    bool isUsable_ = false;
    bool collecting_ = false;
    Items items_;
    std::uint32_t boughtAmount_ = 0;
    Ref<RestrictionByAmount> boughtAmountRestriction_;
    Ref<RestrictionList> levelRestriction_;
    Ref<RestrictionList> stockAmountRestriction_;
};

}  // namespace kernel

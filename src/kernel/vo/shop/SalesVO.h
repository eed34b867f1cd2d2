#pragma once

#include <vector>

#include "platform/core/core.h"

namespace kernel {

class BalanceVO;
class IProduct;
class SaleVO;

/// The sales that apply to one product, of which the best active one sets its price.
class SalesVO final : public virtual Object {
public:
    using List = std::vector<Ref<SaleVO>>;

    /// The active sale with the lowest percent, the earliest among equals; null when none is active.
    static SaleVO* bestOf(const List& sales);

    explicit SalesVO(IProduct& product);

    /// A sale that is known already is not added again.
    void addSale(SaleVO& sale);

    bool hasActive() const { return best(); }
    SaleVO* best() const { return bestOf(sales_); }
    /// The share of the price to pay.
    std::uint32_t percent() const;
    std::int64_t savingPercent() const { return FULL_PRICE - std::int64_t{percent()}; }
    /// The price to pay, rounded up; 0 for a product without a price.
    int salePrizeAmount() const;
    /// What the server takes for the product, in the currency of its price: what every screen shows, asks for and
    /// checks the balance against. Null for a product without a price.
    Ref<BalanceVO> chargedPrice() const;

private:
    static constexpr std::uint32_t FULL_PRICE = 100;

    Weak<IProduct> product_;
    List sales_;
};

}  // namespace kernel

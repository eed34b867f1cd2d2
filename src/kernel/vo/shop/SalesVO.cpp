/*
 * Picks the best active sale of a product and derives the price to pay from it. The choice is made
 * anew on each call, so a sale that starts or ends takes effect without being added or removed.
 */
#include "kernel/vo/shop/SalesVO.h"

#include <cmath>

#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/IProduct.h"
#include "kernel/vo/common/SaleVO.h"

namespace kernel {

SaleVO* SalesVO::bestOf(const List& sales) {
    SaleVO* best = nullptr;
    for (const auto& sale : sales) {
        if (sale->isActive() && (!best || sale->percent() < best->percent())) best = sale;
    }
    return best;
}

SalesVO::SalesVO(IProduct& product) : product_(product) {}

void SalesVO::addSale(SaleVO& sale) {
    if (!lists::contains(sales_, Ref(sale))) sales_.emplace_back(sale);
}

std::uint32_t SalesVO::percent() const {
    const SaleVO* sale = best();
    // Without an active sale the full price applies.
    return sale ? sale->percent() : FULL_PRICE;
}

int SalesVO::salePrizeAmount() const {
    if (!product_ || !product_->price()) return 0;
    // The cast matters: in integers, 75 / 100 would be 0. A price of 99 at 75 percent is 74.25 and
    // becomes 75.
    const double share = static_cast<double>(percent()) / FULL_PRICE;
    return numbers::toInt32(std::ceil(product_->price()->amount() * share));
}

Ref<BalanceVO> SalesVO::chargedPrice() const {
    if (!product_ || !product_->price()) return nullptr;
    return make<BalanceVO>(product_->price()->currency(), salePrizeAmount());
}

}  // namespace kernel

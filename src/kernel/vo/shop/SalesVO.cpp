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

}  // namespace kernel

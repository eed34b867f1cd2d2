#pragma once

#include "kernel/vo/common/BalanceVO.h"

namespace runtime {
class Xml;
}

namespace kernel {

/// The prices that the client works out by itself. The server charges by the same rules.
struct BalanceUtils {
    /// The price of skipping a wait of `rest` seconds.
    static int calculateSkipTimePremiumAmount(int rest);
    static int calculateSkipTimeFreeAmount(int rest);

    /// The same as a balance: a new one, or `output`, which keeps its currency.
    static Ref<BalanceVO> calculateSkipTimePremium(int rest, BalanceVO* output = nullptr);
    static Ref<BalanceVO> calculateSkipTimeFree(int rest, BalanceVO* output = nullptr);

    /// Reads an element with the attributes "currency" and "amount". A negative amount means no price: null.
    static Ref<BalanceVO> convertPriceConfig(const runtime::Xml& config);

    /// What an amount of free currency costs in premium currency.
    static int premiumPriceForFreeCurrency(int freeAmount);
};

}  // namespace kernel

#pragma once

#include "kernel/Signal.h"
#include "kernel/vo/common/BalanceVO.h"

namespace kernel {

/// What the player holds of one currency.
class UserBalanceVO final : public BalanceVO {
public:
    explicit UserBalanceVO(CurrencyE currency) : BalanceVO(currency) {}

    void setAmount(int amount) override {
        BalanceVO::setAmount(amount);
        onChange.execute();
    }

    /// Fires at every `setAmount`, even when the amount stays the same.
    Signal<> onChange;
};

}  // namespace kernel

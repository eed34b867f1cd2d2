#pragma once

#include "kernel/enums/PlayerEnums.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"

namespace kernel {

/// An amount of one currency, drawn with that currency's icon: a price, a shortfall or what the player holds.
class BalanceVO : public TextureAtlasPresentation {
public:
    explicit BalanceVO(CurrencyE currency, int amount = 0);

    CurrencyE currency() const { return currency_; }

    int amount() const { return amount_; }
    virtual void setAmount(int amount) { amount_ = amount; }

    std::string toString() const;

private:
    CurrencyE currency_;
    int amount_;
};

}  // namespace kernel

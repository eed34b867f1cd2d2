/*
 * Pairs an amount with a currency and picks the icon: gold for PREMIUM, quorbite for every other
 * currency.
 */
#include "kernel/vo/common/BalanceVO.h"

#include <fmt/format.h>

namespace kernel {

BalanceVO::BalanceVO(CurrencyE currency, int amount)
    : TextureAtlasPresentation(currency == CurrencyE::PREMIUM ? "icon_gold" : "icon_quorbite", "hud/icons"),
      currency_(currency),
      amount_(amount) {}

std::string BalanceVO::toString() const {
    // EXTERNAL is written under the name of FREE.
    const CurrencyE named = currency_ == CurrencyE::EXTERNAL ? CurrencyE::FREE : currency_;
    return fmt::format("{} {}", amount_, CurrencyE::enumToConfig(named));
}

}  // namespace kernel

/*
 * Prices skipped waits and free currency along piecewise straight lines. A wait is priced in
 * premium units and scaled by 10 for the free currency, both through the same function. The
 * exchange of free for premium currency uses a separate curve and rounds to the nearest unit,
 * where skip prices round up.
 */
#include "kernel/utils/BalanceUtils.h"

#include <cmath>

#include "platform/runtime/Xml.h"

namespace kernel {
namespace {

constexpr double FREE_PER_PREMIUM = 10;

/// From `start` seconds on, the premium price rises from `base` by `slope` a second.
struct SkipSegment {
    int start;
    double base;
    double slope;
};

// The line runs through 1 at a minute, 20 at an hour, 260 at a day and 1000 at a week. The slopes are the server's
// decimals: the exact fractions would round differently at a few points.
constexpr SkipSegment SKIP_SEGMENTS_LONGEST_FIRST[] = {
    {86400, 260, 0.001427469135802469},
    {3600, 20, 0.002898550724637681},
    {60, 1, 0.005367231638418079},
    {0, 1, 0},
};

struct ExchangePoint {
    double free;
    double premium;
};

// Both columns must rise from point to point: the search goes by the free amounts, and the rate
// divides by the difference in premium.
constexpr ExchangePoint EXCHANGE_CURVE[] = {{10, 1},     {105, 10},     {275, 25},    {1150, 100},
                                            {3000, 250}, {12500, 1000}, {32500, 2500}};

int skipPrice(int rest, double factor) {
    for (const auto& segment : SKIP_SEGMENTS_LONGEST_FIRST) {
        // The first segment that starts before `rest` wins, so the order of the table matters. A
        // wait of 0 or less matches none and costs nothing.
        if (rest <= segment.start) continue;
        // The factor is applied before rounding up: 1800 seconds come to about 10.34, so 11
        // premium, but 104 free rather than 110.
        return numbers::toInt32(std::ceil((segment.slope * (rest - segment.start) + segment.base) * factor));
    }
    return 0;
}

Ref<BalanceVO> asBalance(CurrencyE currency, int amount, BalanceVO* output) {
    if (!output) return make<BalanceVO>(currency, amount);
    output->setAmount(amount);
    return output;
}

}  // namespace

int BalanceUtils::calculateSkipTimePremiumAmount(int rest) {
    return skipPrice(rest, 1);
}

int BalanceUtils::calculateSkipTimeFreeAmount(int rest) {
    return skipPrice(rest, FREE_PER_PREMIUM);
}

Ref<BalanceVO> BalanceUtils::calculateSkipTimePremium(int rest, BalanceVO* output) {
    return asBalance(CurrencyE::PREMIUM, calculateSkipTimePremiumAmount(rest), output);
}

Ref<BalanceVO> BalanceUtils::calculateSkipTimeFree(int rest, BalanceVO* output) {
    return asBalance(CurrencyE::FREE, calculateSkipTimeFreeAmount(rest), output);
}

Ref<BalanceVO> BalanceUtils::convertPriceConfig(const runtime::Xml& config) {
    const int amount = numbers::intFromText(config.attribute("amount"));
    // An amount of 0 still yields a balance.
    if (amount < 0) return nullptr;
    return make<BalanceVO>(CurrencyE::configToEnum(config.attribute("currency")), amount);
}

int BalanceUtils::premiumPriceForFreeCurrency(int freeAmount) {
    if (freeAmount <= 0) return 0;
    // Amounts below the first point do not follow the curve: 1 to 10 cost 1.
    if (freeAmount <= EXCHANGE_CURVE[0].free) return 1;

    // Finds the first point at or above the amount. The search stops at the last point, so larger
    // amounts extend the final line: 52500 costs 4000.
    std::size_t end = 1;
    while (end + 1 < std::size(EXCHANGE_CURVE) && EXCHANGE_CURVE[end].free < freeAmount) ++end;
    const ExchangePoint& from = EXCHANGE_CURVE[end - 1];
    const ExchangePoint& to = EXCHANGE_CURVE[end];
    // Free units for one premium unit on this stretch. For 700, between 275 and 1150, it is about
    // 11.67, so the price is 425 / 11.67 + 25, rounded to 61.
    const double rate = (to.free - from.free) / (to.premium - from.premium);
    return numbers::toInt32(numbers::round((freeAmount - from.free) / rate + from.premium));
}

}  // namespace kernel

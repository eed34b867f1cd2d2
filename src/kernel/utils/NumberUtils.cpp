/*
 * Holds small number helpers, of which only the counter keeps state between calls.
 */
#include "kernel/utils/NumberUtils.h"

#include <cmath>

#include "platform/core/core.h"

namespace kernel {
namespace {

std::uint32_t counter = 0;
const core::OnReset forgetCounter([] { counter = 0; });

}  // namespace

int NumberUtils::compare(double x, double y) {
    if (x < y) return -1;
    return x == y ? 0 : 1;
}

double NumberUtils::between(double lowerLimit, double value, double upperLimit) {
    return numbers::min(numbers::max(lowerLimit, value), upperLimit);
}

double NumberUtils::toFixed(double value, int places) {
    // For -1.29 and one place: -12.9 is cut to -12, which gives -1.2.
    const double scale = std::pow(10.0, places);
    return numbers::toInt32(value * scale) / scale;
}

std::uint32_t NumberUtils::incrementAndGet() {
    return counter++;
}

// From 5 to 23 the step starts at 10 and gives 15, then drops to 1 and gives 16, 17 and so on to
// 23.
std::vector<int> NumberUtils::generateCountAmountsList(int begin, int finish) {
    if (begin >= finish) return {finish};

    // 64 bits wide, so that neither the step times ten nor the sum below overflows when `finish`
    // is near the largest int.
    std::int64_t step = 1;
    while (step * 10 <= finish) step *= 10;

    std::vector<int> amounts;
    for (std::int64_t current = begin; step >= 1; step /= 10) {
        while (current + step <= finish) {
            current += step;
            amounts.push_back(static_cast<int>(current));
        }
    }
    return amounts;
}

}  // namespace kernel

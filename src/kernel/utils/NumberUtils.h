#pragma once

#include <cstdint>
#include <vector>

namespace kernel {

/// Small numeric rules that the fight and the screens share.
struct NumberUtils {
    /// -1, 0 or 1; also 1 when either is NaN.
    static int compare(double x, double y);

    /// `value` raised to the lower limit and then lowered to the upper, which therefore wins.
    static double between(double lowerLimit, double value, double upperLimit);

    /// Cut off, towards zero, after `places` decimal places.
    static double toFixed(double value, int places);

    /// A counter for the whole process; the first call returns 0.
    static std::uint32_t incrementAndGet();

    /// The values that a counter shows on its way up from `begin`, in ever smaller steps, ending with `finish`.
    static std::vector<int> generateCountAmountsList(int begin, int finish);
};

}  // namespace kernel

#pragma once

#include <string>
#include <vector>

namespace kernel {

/// Words durations in one, two or three adjacent units, the largest that matter first ("2h 05m", not "125m").
struct ClockUtils {
    /// Any number of `entities` other than 1 and 2 shows three units.
    static std::string createTimeString(int entities, int totalSeconds);
    /// The "ui" text for the unit letters shown, largest first, with their values; minutes and seconds after another
    /// unit take two digits.
    static std::string timeText(const std::string& letters, const std::vector<int>& values);
    /// Lets go of the converters kept for one-off texts.
    static void clear();
};

}  // namespace kernel

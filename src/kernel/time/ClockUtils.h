#pragma once

#include <string>

namespace kernel {

/// Words durations in one, two or three adjacent units, the largest that matter first ("2h 05m", not "125m").
struct ClockUtils {
    /// Any number of `entities` other than 1 and 2 shows three units.
    static std::string createTimeString(int entities, int totalSeconds);
};

}  // namespace kernel

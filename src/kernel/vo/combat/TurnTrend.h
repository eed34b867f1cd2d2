#pragma once

#include <string_view>

namespace kernel {

/// How a turn went, from the least remarkable to the most. It picks the camera and the branches of the animation.
struct TurnTrend {
    static constexpr std::string_view DEFAULT = "default";
    static constexpr std::string_view DODGE = "dodge";
    static constexpr std::string_view CRITICAL = "critical";
};

}  // namespace kernel

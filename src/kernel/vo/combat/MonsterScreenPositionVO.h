#pragma once

#include <string>

#include "platform/display/Geometry.h"

namespace kernel {

/// Where a monster of the 3D scene stands on the screen, in device pixels.
struct MonsterScreenPositionVO {
    /// The monster's slot: "player_0" or "player_1".
    std::string screenName;
    display::Point point{};
    /// The top and the bottom of its bounding box.
    display::Point top{};
    display::Point bottom{};
};

}  // namespace kernel

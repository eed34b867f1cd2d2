#pragma once

#include <string>

namespace kernel {

/// One change of a monster's health, for the health bars and the floating texts.
struct HealthChangeVO {
    /// The monster's slot: "player_0" or "player_1".
    std::string target;
    std::string targetId;
    /// Not limited to what the monster had left or was missing.
    double delta = 0;
    /// The health before the change.
    int start = 0;
    int max = 0;

    /// "player_1 (m7): 120/170 -35 => 85/170"
    std::string toString() const;
};

}  // namespace kernel

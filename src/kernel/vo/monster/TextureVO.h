#pragma once

#include <string>

namespace kernel {

/// One texture layer of a monster's 3D model: its skin, or an item that it wears.
struct TextureVO {
    static constexpr auto SKIN = "skin";

    /// Where the colour texture of a monster or an item is found.
    static std::string pathOf(const std::string& textureName) { return "3d-monsters/" + textureName; }

    bool operator==(const TextureVO&) const = default;

    /// `SKIN`, or the item's slot in lower case.
    std::string type;
    std::string id;
    std::string color;
    std::string alpha;
    std::string colorOpposite;
    std::string alphaOpposite;
    bool enabled = false;
};

}  // namespace kernel

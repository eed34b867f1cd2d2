#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/display/Geometry.h"

namespace assets {

/// The numbers that the loaded atlases' properties files give their textures, a line each:
/// "buttons/button_up=left:12,top:12,right:12,bottom:12".
class AtlasProperties {
public:
    /// A line without "=" says nothing.
    void add(const std::string& atlasName, std::string_view file);
    void remove(const std::string& atlasName);

    /// The nine-slice grid of a texture of that size; nothing for one without a line.
    std::optional<display::Rect> scaleRect(const std::string& textureName, double width, double height) const;

private:
    std::map<std::string, std::map<std::string, double>> numbersByTexture_;
};

}  // namespace assets

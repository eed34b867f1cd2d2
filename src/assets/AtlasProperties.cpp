/*
 * Parses properties files into numbers keyed by atlas name, slash and texture path, and turns a
 * texture's insets into its nine-slice grid. Atlases share one map, so the key's prefix tells
 * whose lines to remove.
 */
#include "assets/AtlasProperties.h"

#include "platform/core/core.h"

namespace assets {

void AtlasProperties::add(const std::string& atlasName, std::string_view file) {
    for (const std::string& line : text::split(file, "\n")) {
        const auto sides = text::split(line, "=");
        if (sides.size() < 2) continue;
        auto& numbers = numbersByTexture_[atlasName + "/" + text::trim(sides[0])];
        for (const std::string& pair : text::split(sides[1], ",")) {
            const auto parts = text::split(pair, ":");
            // A pair without a colon is skipped, and a repeated name keeps its last number.
            if (parts.size() > 1) numbers[text::trim(parts[0])] = numbers::fromText(parts[1]);
        }
    }
}

void AtlasProperties::remove(const std::string& atlasName) {
    // The slash keeps the removal of "hud" from taking the entries of "hud2" along.
    const std::string prefix = atlasName + "/";
    std::erase_if(numbersByTexture_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

std::optional<display::Rect> AtlasProperties::scaleRect(const std::string& textureName, double width,
                                                        double height) const {
    const auto line = numbersByTexture_.find(textureName);
    if (line == numbersByTexture_.end()) return std::nullopt;

    const auto inset = [&](const std::string& side) {
        const auto found = line->second.find(side);
        // A side that is missing or not finite counts as no inset.
        return found != line->second.end() && std::isfinite(found->second) ? found->second : 0;
    };
    // Insets of 12 on a texture of 100 by 40 give the edges 12, 12, 88 and 28.
    return display::Rect::fromEdges(inset("left"), inset("top"), width - inset("right"), height - inset("bottom"));
}

}  // namespace assets

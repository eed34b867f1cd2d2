/*
 * Finds locations by kind and id, and distributes the position file among them. `applyPositions`
 * cuts the text into lines and pairs, and `applyPosition` hands each pair to the map's size or to
 * one location's record. The locations must be in their maps before the file is read, because
 * pairs for an unknown location are dropped.
 */
#include "kernel/vo/world/ContinentVO.h"

#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DecorationVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/FeatureVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"

namespace kernel {

ContinentVO::ContinentVO(WorldVO* world, std::string id) : world_(world), id_(std::move(id)) {}

LocationVO* ContinentVO::findLocation(std::string_view kind, const std::string& locationId) const {
    if (kind == StageVO::KIND) return stages.get(locationId);
    if (kind == DungeonVO::KIND) return dungeons.get(locationId);
    if (kind == BossVO::KIND) return bosses.get(locationId);
    if (kind == SpotVO::KIND) return spots.get(locationId);
    if (kind == FeatureVO::KIND) return features.get(locationId);
    if (kind == DecorationVO::KIND) return decorations.get(locationId);
    return nullptr;
}

void ContinentVO::applyPositions(std::string_view file) {
    hasProperties = true;
    // Without this removal, the last value of a line with Windows line ends would keep a carriage
    // return.
    for (const auto& line : text::split(text::replaceAll(file, "\r", ""), "\n")) {
        const auto sides = text::split(line, "=");
        // Skips blank lines and others without "=".
        if (sides.size() < 2) continue;
        for (const auto& pair : text::split(sides[1], ",")) {
            const auto parts = text::split(pair, ":");
            applyPosition(sides[0], parts[0], parts.size() > 1 ? parts[1] : std::string());
        }
    }
}

void ContinentVO::applyPosition(const std::string& name, const std::string& key, const std::string& value) {
    if (name == "map") {
        if (key == "width") mapWidth = numbers::fromText(value);
        if (key == "height") mapHeight = numbers::fromText(value);
        return;
    }
    const std::size_t separator = name.find('_');
    // Only the first "_" separates: "stage_1_1_4" gives the kind "stage" and the id "1_1_4". The
    // id keeps its own underscores, as the maps' keys do.
    const std::string prefix = name.substr(0, separator);
    if (prefix == DecorationVO::KIND) return;  // The file's word for them is "deco".
    LocationVO* location = findLocation(prefix == "deco" ? DecorationVO::KIND : prefix, name.substr(separator + 1));
    if (location) location->properties().setValue(key, value);
}

}  // namespace kernel

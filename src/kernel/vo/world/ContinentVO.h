#pragma once

#include "kernel/enums/PlayerEnums.h"
#include "kernel/vo/common/TitleVO.h"

namespace kernel {

class BossVO;
class DecorationVO;
class DungeonVO;
class FeatureVO;
class LocationVO;
class SpotVO;
class StageVO;
class WorldVO;

/// A loaded continent with all of its locations, each by location id ("1_2_7").
class ContinentVO final : public TitleDescriptionVO {
public:
    ContinentVO(WorldVO* world, std::string id);

    WorldVO* world() const { return world_; }
    const std::string& id() const { return id_; }

    /// The location whose `kind()` and id these are, or null.
    LocationVO* findLocation(std::string_view kind, const std::string& locationId) const;

    /// Reads the continent's position file into the map's size and the locations' placement records. Each line is
    /// "map" or a location ("stage_1_1_4"), "=", and a list of pairs ("positionX:120,layer:ground").
    void applyPositions(std::string_view file);

    std::string bundleName() const override { return "universe"; }
    std::string resourceId() const override { return "continent_" + id_; }

    OrderedMap<std::string, Ref<StageVO>> stages;
    OrderedMap<std::string, Ref<DungeonVO>> dungeons;
    OrderedMap<std::string, Ref<BossVO>> bosses;
    OrderedMap<std::string, Ref<SpotVO>> spots;
    OrderedMap<std::string, Ref<FeatureVO>> features;
    OrderedMap<std::string, Ref<DecorationVO>> decorations;
    /// The currency of each resource that its spots can hold.
    OrderedMap<std::string, CurrencyE> resources;

    /// The position file has been read.
    bool hasProperties = false;
    double mapWidth = numbers::NOT_SET;
    double mapHeight = numbers::NOT_SET;

private:
    void applyPosition(const std::string& name, const std::string& key, const std::string& value);

    Weak<WorldVO> world_;
    std::string id_;
};

}  // namespace kernel

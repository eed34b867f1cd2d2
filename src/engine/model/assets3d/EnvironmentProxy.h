#pragma once

#include "engine/model/assets3d/Assets3DProxy.h"

namespace scene3d {
class Material;
}

namespace engine {

/// Loads arenas. A loaded arena is prepared once: it gets the slot groups it lacks, and its materials are pointed at
/// the regions of the loaded stage atlases. An arena without the groups of the two sides gets them at the standard
/// places, so that a fight on it can be played, and is reported damaged.
class EnvironmentProxy final : public Assets3DProxy {
public:
    static constexpr const char* SLOTS[] = {"position_grouping_0", "position_grouping_1", "position_grouping_2"};

protected:
    AssetOptions generateParserOptions(const std::string& url) override;
    void handleResourceComplete(const std::vector<std::string>& elements) override;

private:
    void collectMaterial(scene3d::Material& material);
    /// A side's group that the arena lacks is made at the standard place, and the arena is reported damaged.
    static void addSidesItLacks(scene3d::Group& arena, const std::string& url);
    static void addSlotGroups(scene3d::Group& arena);
    void pointMapsAtAtlases();

    std::vector<Ref<scene3d::Material>> materials_;
};

}  // namespace engine

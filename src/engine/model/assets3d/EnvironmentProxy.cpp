/*
 * Loads arenas and makes each one fit for a fight before it is announced. While an arena is
 * parsed, its materials are collected; when the load completes, the missing side groups are added,
 * then the slot groups, whose places are computed from the sides, and last the collected materials
 * are pointed at atlas regions. A mark in the arena's user data keeps a cached arena from going
 * through this again.
 */
#include "engine/model/assets3d/EnvironmentProxy.h"

#include <numbers>

#include "assets/Asset.h"
#include "engine/utils/Scene3DUtils.h"
#include "kernel/log/Logger.h"
#include "platform/scene3d/graph/Node.h"
#include "platform/scene3d/material/LitShader.h"
#include "platform/scene3d/material/Material.h"

namespace engine {
namespace {

constexpr auto INITIALIZED = "initialized";
constexpr const char* REPOINTED_MAPS[] = {"alphaMap", "lightMap", "diffuseMap"};

/// Where the arenas are built to have the two sides' groups, facing each other across the middle of the ground.
struct StandardPlace {
    const char* slot;
    scene3d::Vec3 position;
    double turn;
};
// 62 degrees, about 1.08 radians; the two sides turn by the same angle in opposite directions.
constexpr double SIDE_TURN = 62 * std::numbers::pi / 180;
const StandardPlace STANDARD_PLACES[] = {{"player_0", {-2.1, 0, 0}, -SIDE_TURN}, {"player_1", {2.1, 0, 0}, SIDE_TURN}};

/// Every arena material of a lit kind is a copy of one of these.
scene3d::Shader& phongEffect() {
    static Ref<scene3d::Shader> effect = make<scene3d::LitShader>(scene3d::LitShader::Model::Phong);
    return *effect;
}

}  // namespace

AssetOptions EnvironmentProxy::generateParserOptions(const std::string& url) {
    AssetOptions options;
    // The path alone decides: a match gives the arena's materials the shared Phong shader, and
    // other arenas keep the parser's default.
    const bool lit = url.find("dungeon_") != std::string::npos || url.find("tutorial_") != std::string::npos ||
                     url.find("stage_1_1_16") != std::string::npos;
    if (lit) options.parser.material = make<scene3d::Material>(phongEffect());
    options.parser.onMaterial = bind(this, &EnvironmentProxy::collectMaterial);
    return options;
}

void EnvironmentProxy::collectMaterial(scene3d::Material& material) {
    // The reference keeps the material alive until pointMapsAtAtlases has dealt with it.
    materials_.emplace_back(&material);
}

void EnvironmentProxy::handleResourceComplete(const std::vector<std::string>& elements) {
    if (!elements.empty()) {
        // The first path of the load is taken for the arena, so an arena has to be queued before
        // anything else.
        const Ref<scene3d::Group> arena = getObjectByPath(elements.front());
        if (arena && !arena->userData().has(INITIALIZED)) {
            arena->userData().set(INITIALIZED, true);
            addSidesItLacks(*arena, elements.front());
            addSlotGroups(*arena);
            pointMapsAtAtlases();
        }
    }
    // The announcement comes last, so that listeners find the arena already prepared.
    Assets3DProxy::handleResourceComplete(elements);
}

void EnvironmentProxy::addSidesItLacks(scene3d::Group& arena, const std::string& url) {
    bool lacking = false;
    for (const auto& [slot, position, turn] : STANDARD_PLACES) {
        // A side that the arena brings along is left as it was built.
        if (arena.find<scene3d::Group>(slot)) continue;
        lacking = true;
        kernel::Logger::instance().log(kernel::LogLevelE::ERROR, "EnvironmentProxy",
                                       "the arena " + url + " lacks the group " + slot +
                                           ", so its monster stands where the arenas are built to have it");
        const auto side = make<scene3d::Group>(slot);
        side->transform.position = position;
        side->transform.rotation = {0, turn, 0};
        arena.addChild(*side);
    }
    // Well formed but not what a fight needs: the pack that brought it is fetched again.
    if (lacking) assets::Asset::reportDamaged(assets::Asset::provider().getAssetPath(url));
}

void EnvironmentProxy::addSlotGroups(scene3d::Group& arena) {
    const scene3d::Group* first = arena.find<scene3d::Group>("player_0");
    const scene3d::Group* second = arena.find<scene3d::Group>("player_1");
    if (!first || !second) return;
    // With the standard places, x = -2.1 and x = 2.1, the slots land at x = -1.575, at x = 0 with
    // z = -0.25 * 4.2 = -1.05, and at x = 1.575.
    const scene3d::Vec3 p0 = first->transform.position;
    const scene3d::Vec3 p1 = second->transform.position;
    const std::pair<const scene3d::Group*, scene3d::Vec3> placements[] = {
        {first, {0.75 * p0.x, p0.y, p0.z}},
        {second, {p1.x + p0.x, p1.y, -0.25 * (std::abs(p1.x) + std::abs(p0.x))}},
        {second, {0.75 * p1.x, p1.y, p1.z}},
    };
    for (int i = 0; i < 3; ++i) {
        if (arena.find<scene3d::Group>(SLOTS[i])) continue;
        const auto& [reference, position] = placements[i];
        const auto slot = make<scene3d::Group>(SLOTS[i]);
        slot->transform.position = position;
        // The slot takes over the side's tilt and scale but not its turn about the vertical axis.
        slot->transform.rotation = {reference->transform.rotation.x, 0, reference->transform.rotation.z};
        slot->transform.scale = reference->transform.scale;
        arena.addChild(*slot);
    }
}

void EnvironmentProxy::pointMapsAtAtlases() {
    // The exchange empties the member first, so each collected material is handled once and
    // released when the loop ends.
    for (const auto& material : std::exchange(materials_, {})) {
        for (const char* map : REPOINTED_MAPS) {
            const scene3d::TextureResource* texture = material->get(map).texture();
            if (!texture) continue;
            std::string region = texture->name;
            // Only the first dash becomes a slash: "rock-wall-dark" turns into "rock/wall-dark",
            // and a name without a dash stays as it is.
            if (const std::size_t dash = region.find('-'); dash != std::string::npos) region[dash] = '/';
            Scene3DUtils::setProviderTextureProperties(*material, map, region, true);
        }
    }
}

}  // namespace engine

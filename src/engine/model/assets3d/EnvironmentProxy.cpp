#include "engine/model/assets3d/EnvironmentProxy.h"

#include "engine/utils/Scene3DUtils.h"
#include "platform/scene3d/graph/Node.h"
#include "platform/scene3d/material/LitShader.h"
#include "platform/scene3d/material/Material.h"

namespace engine {
namespace {

constexpr auto INITIALIZED = "initialized";
constexpr const char* REPOINTED_MAPS[] = {"alphaMap", "lightMap", "diffuseMap"};

/// Every arena material of a lit kind is a copy of one of these.
scene3d::Shader& phongEffect() {
    static Ref<scene3d::Shader> effect = make<scene3d::LitShader>(scene3d::LitShader::Model::Phong);
    return *effect;
}

}  // namespace

AssetOptions EnvironmentProxy::generateParserOptions(const std::string& url) {
    AssetOptions options;
    const bool lit = url.find("dungeon_") != std::string::npos || url.find("tutorial_") != std::string::npos ||
                     url.find("stage_1_1_16") != std::string::npos;
    if (lit) options.parser.material = make<scene3d::Material>(phongEffect());
    options.parser.onMaterial = bind(this, &EnvironmentProxy::collectMaterial);
    return options;
}

void EnvironmentProxy::collectMaterial(scene3d::Material& material) {
    materials_.emplace_back(&material);
}

void EnvironmentProxy::handleResourceComplete(const std::vector<std::string>& elements) {
    if (!elements.empty()) {
        const Ref<scene3d::Group> arena = getObjectByPath(elements.front());
        if (arena && !arena->userData().has(INITIALIZED)) {
            arena->userData().set(INITIALIZED, true);
            addSlotGroups(*arena);
            pointMapsAtAtlases();
        }
    }
    Assets3DProxy::handleResourceComplete(elements);
}

void EnvironmentProxy::addSlotGroups(scene3d::Group& arena) {
    const scene3d::Group* first = arena.find<scene3d::Group>("player_0");
    const scene3d::Group* second = arena.find<scene3d::Group>("player_1");
    if (!first || !second) return;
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
        slot->transform.rotation = {reference->transform.rotation.x, 0, reference->transform.rotation.z};
        slot->transform.scale = reference->transform.scale;
        arena.addChild(*slot);
    }
}

void EnvironmentProxy::pointMapsAtAtlases() {
    for (const auto& material : std::exchange(materials_, {})) {
        for (const char* map : REPOINTED_MAPS) {
            const scene3d::TextureResource* texture = material->get(map).texture();
            if (!texture) continue;
            std::string region = texture->name;
            if (const std::size_t dash = region.find('-'); dash != std::string::npos) region[dash] = '/';
            Scene3DUtils::setProviderTextureProperties(*material, map, region, true);
        }
    }
}

}  // namespace engine

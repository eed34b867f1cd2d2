/*
 * Builds the sky mesh on the first getSkybox call and hands out that same mesh until onRemove
 * drops it. The location shapes the mesh only while it is being built, so setSkybox has to come
 * before the first getSkybox.
 */
#include "engine/model/scene/SkyboxProxy.h"

#include "engine/parts/shaders/SkyboxShader.h"
#include "engine/utils/Scene3DUtils.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "platform/scene3d/geometry/primitives.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/material/Material.h"

namespace engine {
namespace {

constexpr double DEFAULT_HEIGHT = 10;
constexpr double OTHER_HEIGHT = 5;
constexpr double SIZE = 40;
constexpr int COLUMNS = 30;
constexpr int ROWS = 2;

// The shader is made on first use and shared by every sky built here; it outlives the single
// proxy.
scene3d::Shader& skyboxEffect() {
    static Ref<scene3d::Shader> effect = make<SkyboxShader>();
    return *effect;
}

}  // namespace

void SkyboxProxy::setSkybox(kernel::CombatLocationVO* location) {
    location_ = location;
}

scene3d::Mesh& SkyboxProxy::getSkybox() {
    const std::string sky = location_ ? location_->skyBox() : std::string{};
    // No location, an empty name and "default" all lead to DEFAULT_SKY at height 10; any other
    // name is itself the texture and sits at height 5.
    const bool isDefault = sky.empty() || sky == "default";
    kernel::DebugUtils::addTimeLog("request sky box: " + (location_ ? sky : std::string("default")), this);
    if (skybox_) return *skybox_;

    const auto material = make<scene3d::Material>(skyboxEffect());
    Scene3DUtils::setProviderTextureProperties(*material, "diffuseMap", isDefault ? DEFAULT_SKY : sky);
    skybox_ = make<scene3d::Mesh>(scene3d::primitives::cylinder(COLUMNS, ROWS, false).get(), material.get(), "skybox");
    skybox_->transform.position.y = isDefault ? DEFAULT_HEIGHT : OTHER_HEIGHT;
    // The sky is to be drawn whatever the view, so it must not be dropped by a test of its bounds.
    skybox_->frustumCulling = false;
    skybox_->transform.scale = scene3d::Vec3(SIZE);
    kernel::DebugUtils::addTimeLog("sky box done", this);
    return *skybox_;
}

void SkyboxProxy::onRemove() {
    skybox_ = nullptr;
    location_ = nullptr;
}

}  // namespace engine

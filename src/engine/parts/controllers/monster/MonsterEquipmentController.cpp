/*
 * Finds the skin layer in a list of textures and puts its texture on the meshes of the first
 * target. A change is recorded in invalidate_ and carried out by apply, which the setters and
 * targetAdded both call. Textures given to the constructor therefore wait until a model is
 * attached.
 */
#include "engine/parts/controllers/monster/MonsterEquipmentController.h"

#include "engine/utils/Scene3DUtils.h"
#include "platform/runtime/Device.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/material/BasicProperties.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/render/codes.h"

namespace engine {
namespace {

constexpr std::string_view HIDDEN_PARTS[] = {"armor", "Armor", "acc", "Acc"};
constexpr std::string_view UNDRESSED_MESHES[] = {"elementCircle", "preloaderRing", "preloaderCylinder",
                                                 "functionalItem"};

// A node that is not a group gives an empty list, so callers can loop without a check of their
// own.
std::vector<Ref<scene3d::Node>> below(scene3d::Node& node) {
    auto* group = dynamic_cast<scene3d::Group*>(&node);
    return group ? group->descendants() : std::vector<Ref<scene3d::Node>>{};
}

void hideParts(scene3d::Node& model) {
    for (const auto& node : below(model)) {
        if (lists::contains(HIDDEN_PARTS, node->name)) node->visible = false;
    }
}

}  // namespace

MonsterEquipmentController::MonsterEquipmentController(const std::vector<kernel::TextureVO>& texturePathList,
                                                       bool cloneMaterial)
    : cloneMaterial_(cloneMaterial) {
    updateTexture(texturePathList);
}

void MonsterEquipmentController::setConverted(bool converted) {
    invalidate_ = converted != converted_;
    converted_ = converted;
    apply();
}

// If the model was converted, the first call dresses it in the old list's own colours before the
// new list is compared and worn.
void MonsterEquipmentController::resetTextures(const std::vector<kernel::TextureVO>& texturePathList) {
    setConverted(false);
    updateTexture(texturePathList);
}

void MonsterEquipmentController::updateTexture(const std::vector<kernel::TextureVO>& texturePathList) {
    // An equal list costs nothing. The first list always passes, even an empty one, because
    // textures_ is still unset then.
    if (textures_ && *textures_ == texturePathList) return;
    textures_ = texturePathList;
    invalidate_ = true;
    apply();
}

void MonsterEquipmentController::targetAdded(scene3d::Node& node) {
    if (!dynamic_cast<scene3d::Group*>(&node)) return;
    // The extra parts disappear as soon as the model is attached, whether or not a skin layer
    // follows.
    hideParts(node);
    apply();
}

void MonsterEquipmentController::apply() {
    scene3d::Node* model = firstTarget();
    // The flag is cleared only past this check, so without a group to dress the change stays
    // pending.
    if (!invalidate_ || !model || !dynamic_cast<scene3d::Group*>(model)) return;
    invalidate_ = false;
    for (const kernel::TextureVO& layer : textures_.value_or(std::vector<kernel::TextureVO>{})) {
        if (layer.type != kernel::TextureVO::SKIN) continue;
        // Only the first skin layer counts. When it is disabled the search still ends, and the
        // model keeps what it wears.
        if (layer.enabled) dress(*model, converted_ ? layer.colorOpposite : layer.color);
        return;
    }
}

void MonsterEquipmentController::dress(scene3d::Node& model, const std::string& textureName) {
    hideParts(model);
    for (const auto& node : below(model)) {
        auto* mesh = dynamic_cast<scene3d::Mesh*>(node.get());
        if (!mesh || lists::contains(UNDRESSED_MESHES, mesh->name) || !mesh->material()) continue;
        if (mesh->material()->get(scene3d::BasicProperties::TRIANGLE_CULLING).code(1) == scene3d::FaceCode::BOTH) {
            continue;
        }
        // A failure is caught for each mesh on its own, so one that cannot be dressed does not
        // stop the rest.
        try {
            if (cloneMaterial_) {
                cloneMaterial_ = false;
                mesh->setMaterial(make<scene3d::BasicMaterial>());
            }
            Scene3DUtils::setProviderTextureProperties(*mesh->material(), scene3d::BasicProperties::DIFFUSE_MAP,
                                                       textureName, true);
        } catch (const std::exception& error) {
            runtime::trace(std::string("cannot dress ") + mesh->name + ": " + error.what());
        }
    }
}

}  // namespace engine

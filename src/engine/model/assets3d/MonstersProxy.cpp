/*
 * Turns loaded monster models into ones ready to show. The first request for a model adds its
 * element circle, equipment controller and animations and marks it; later requests only refresh
 * what depends on the monster. Each request restarts the idle animation and clears the placement,
 * whichever way the model was obtained.
 */
#include "engine/model/assets3d/MonstersProxy.h"

#include "engine/parts/controllers/monster/MonsterEquipmentController.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Scene3DUtils.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/runtime/EventLoop.h"
#include "platform/scene3d/animation/AnimationController.h"
#include "platform/scene3d/geometry/primitives.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/render/codes.h"

namespace engine {
namespace {

constexpr auto INITIALIZED = "initialized";
constexpr std::uint32_t CIRCLE_TURN_MS = 6000;

}  // namespace

Ref<scene3d::Group> MonstersProxy::getMonsterByPath(const kernel::MonsterVO& monster, bool clone) {
    const Ref<scene3d::Group> model = getObjectByPath(monster.path3D(), clone);
    if (!model) return nullptr;
    // The mark sits on the object handed out. If a copy is made of a model not prepared yet, the
    // copy is prepared and the cached original stays unmarked.
    if (!model->userData().has(INITIALIZED)) {
        addElementCircle(*model, monster.EL().getTexturePath());
        model->addController(*make<MonsterEquipmentController>(monster.texturePathList()));
        Scene3DUtils::initMonsterAnimations(monster.sku(), *model);
        model->userData().set(INITIALIZED, true);
        const std::string& path = monster.path3D();
        // Keeps what follows the last slash: "a/b/wolf.mk" gives "wolf.mk". Without a slash, rfind
        // returns npos, adding 1 wraps to 0, and the whole path is used.
        model->name = path.substr(path.rfind('/') + 1);
    } else if (clone) {
        model->addController(*make<MonsterEquipmentController>(monster.texturePathList(), true));
    } else {
        // The cached model may last have been shown with another monster's textures, so they are
        // set again.
        Scene3DUtils::resetEquipmentTextures(*model, monster.texturePathList());
    }
    Scene3DUtils::playIdleAnimationByGroup(*model);
    // Drops the position, turn and scale left by the previous user of a cached model.
    model->transform = {};
    return model;
}

void MonstersProxy::prepareTextures(const kernel::MonsterVO& monster) {
    // The result is discarded on purpose; the lookup itself is what gets the texture ready.
    Asset3D::getTexture(monster.EL().getTexturePath());
    for (const kernel::TextureVO& layer : monster.texturePathList()) {
        if (layer.type != kernel::TextureVO::SKIN) continue;
        for (const std::string& colour : {layer.color, layer.colorOpposite}) {
            if (!colour.empty()) Asset3D::getTexture(colour);
        }
    }
}

void MonstersProxy::addElementCircle(scene3d::Group& model, const std::string& texturePath) {
    const auto material = make<scene3d::BasicMaterial>(scene3d::Properties::Values{
        {"triangleCulling", scene3d::FaceCode::NONE},
        {"blending", scene3d::Blending::ALPHA},
        {"diffuseMapMipMapping", 0},
        {"depthWriteEnabled", false},
        {"depthTest", scene3d::CompareCode::LESS},
    });
    const auto circle = make<scene3d::Mesh>(scene3d::primitives::quad(true).get(), material.get(), ELEMENT_CIRCLE);
    circle->transform.scale = {2, 2, 1};
    // A random height between 0.02 and 0.04 lifts the circle off the ground and makes it unlikely
    // that two overlapping circles share a plane and flicker.
    circle->transform.position.y = 0.02 + 0.02 * runtime::random();
    // Lays the upright quad flat on the ground.
    circle->transform.rotation.x = scene3d::radians(90);
    // One full turn in 6 seconds; the last angle looks the same as the first, so the repeat shows
    // no jump.
    const scene3d::ScalarRegularTimeline turn("rotationY", CIRCLE_TURN_MS, {0, 2 * numbers::PI});
    circle->addController(*make<scene3d::AnimationController>(std::vector{turn}, true));
    Scene3DUtils::setProviderTextureProperties(*material, "diffuseMap", texturePath);
    model.addChild(*circle);
}

}  // namespace engine

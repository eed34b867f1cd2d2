/*
 * Prepares scenes, monsters and meshes for display and clears them up again, driven largely by the
 * user data on their nodes. Arena nodes get property loops and animated textures, monsters get
 * labels and a playback speed, and atlas regions are turned into the offsets and scales that
 * materials read. Fast playback and the duration queries share ANIMATION_SCALE_FACTOR, so a span
 * asked for with scaling fits a controller that plays fast. initMonsterAnimations switches fast
 * playback on, and playIdleAnimation switches it off again.
 */
#include "engine/utils/Scene3DUtils.h"

#include <stdexcept>

#include "engine/parts/controllers/monster/MonsterEquipmentController.h"
#include "engine/parts/controllers/texture/DynamicLoadedTextureController.h"
#include "engine/parts/shaders/AtlasSpritesheetShader.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Asset3DManager.h"
#include "engine/utils/SubTexture3D.h"
#include "kernel/log/Logger.h"
#include "kernel/vo/monster/TextureVO.h"
#include "platform/core/ResetList.h"
#include "platform/scene3d/animation/AnimationController.h"
#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/geometry/primitives.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/material/BasicProperties.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/particles/ParticleSystemController.h"
#include "platform/scene3d/render/codes.h"

namespace engine {
namespace {

using Names = scene3d::ExtendedProperties;

constexpr double DEFAULT_SCALE_FACTOR = 2;
constexpr auto IDLE_START = "idle_0";
constexpr auto IDLE_STOP = "idle_0_stop";
constexpr auto LABELS_FOLDER = "assets/properties/monsters/";
constexpr auto ANIMATIONS_GROUP = "animations";
constexpr auto ANIMATED_TEXTURE = "animatedTexture";
constexpr auto ANIMATED_TEXTURE_BLENDING = "animatedTextureBlending";

// Puts the factor back to 2 on a reset, so that a changed speed does not carry over.
const core::OnReset resetScale([] { Scene3DUtils::ANIMATION_SCALE_FACTOR = DEFAULT_SCALE_FACTOR; });

/// The loop that an arena's user data asks for, one per node, so that placing the arena again replaces it.
class PropertyLoopController final : public scene3d::AnimationController {
public:
    using AnimationController::AnimationController;
};

// Reads numbered keys: with "numProperties" at 2, "property_0" and "property_1" name the animated
// properties, and "property_0_start" and "property_0_end" hold the range of the first. A missing
// count or duration counts as 0 and starts nothing.
void startPropertyLoop(scene3d::Node& node) {
    const scene3d::Properties& data = node.userData();
    const int count = numbers::toInt32(data.get("numProperties").number(0));
    const std::uint32_t duration = numbers::toUint32(data.get("duration").number(0));
    if (count <= 0 || duration == 0) return;
    std::vector<scene3d::ScalarRegularTimeline> timelines;
    for (int i = 0; i < count; ++i) {
        const std::string key = "property_" + std::to_string(i);
        // The user data gives angles in degrees and the timeline runs in radians, so 180 becomes
        // about 3.14. A missing bound counts as 0.
        const double start = scene3d::radians(data.get(key + "_start").number(0));
        const double end = scene3d::radians(data.get(key + "_end").number(0));
        timelines.emplace_back(data.get(key).text(), duration, std::vector{start, end});
    }
    if (auto* old = node.controller<PropertyLoopController>()) node.removeController(*old);
    node.addController(*make<PropertyLoopController>(std::move(timelines), true));
}

/// "animatedTexture", "width" and "height" must all be given, and none empty or zero.
bool asksForAnimatedTexture(const scene3d::Properties& data) {
    // Values may arrive as text or as numbers, so a width of "0" is refused just like the number
    // 0.
    const auto given = [&](const char* key) {
        const scene3d::Value& value = data.get(key);
        if (const auto* text = value.as<std::string>()) return !text->empty() && value.number(0) != 0;
        return value.exists() && value.number(0) != 0;
    };
    return !data.get(ANIMATED_TEXTURE).text().empty() && given("width") && given("height");
}

// Gives the mesh a new basic material and a controller that feeds the texture into its diffuse
// map. The old material loses its own diffuse map and is otherwise left as it was.
void startAnimatedTexture(scene3d::Mesh& mesh) {
    scene3d::Properties& data = mesh.userData();
    if (!asksForAnimatedTexture(data)) return;

    scene3d::Material* previous = mesh.material();
    if (previous) previous->remove(Names::DIFFUSE_MAP);
    double blending = numbers::NOT_SET;
    if (const scene3d::Value& named = data.get(ANIMATED_TEXTURE_BLENDING); named.exists()) {
        const std::optional<unsigned> code = scene3d::Blending::fromName(named.text());
        // A known blending name gives its code, an unknown one falls back to the old material's
        // blending, and without a name the value stays NOT_SET. The old material has to be read
        // here, before setMaterial replaces it.
        blending = code ? *code : previous ? previous->get(Names::BLENDING).number() : numbers::NOT_SET;
    }
    mesh.setMaterial(make<scene3d::BasicMaterial>(scene3d::Properties::Values{{Names::DIFFUSE_MAP_MIPMAPPING, 0}}));
    mesh.addController(*make<DynamicLoadedTextureController>(
        data.get(ANIMATED_TEXTURE).text(), data.get("width").number(), data.get("height").number(), true,
        DynamicLoadedTextureController::DEFAULT_FRAME_RATE, Names::DIFFUSE_MAP, std::nullopt, blending));
    // With the key gone, a second pass over the same arena finds nothing to start and keeps the
    // running controller.
    data.remove(ANIMATED_TEXTURE);
}

// Each label time is rounded down before subtracting: labels at 1000.7 and 2000.2 span 1000, not
// 999.5. With a speed factor of 1 and scaling at the default factor of 2, the result is 500. The
// speed factor is a divisor and must not be 0.
double labelSpan(const std::string& from, const std::string& to, const scene3d::AnimationController& controller,
                 double speedFactor, bool scale) {
    const double span = std::floor(controller.labelTime(to)) - std::floor(controller.labelTime(from));
    const double real = span / speedFactor;
    return scale ? real / Scene3DUtils::ANIMATION_SCALE_FACTOR : real;
}

}  // namespace

double Scene3DUtils::ANIMATION_SCALE_FACTOR = DEFAULT_SCALE_FACTOR;

// Can be called again for the same arena: property loops are replaced, and animated textures
// already started are passed over.
void Scene3DUtils::initSceneAnimations(scene3d::Group& arena) {
    for (const auto& node : arena.descendants()) {
        const scene3d::Value& animate = node->userData().get("animate");
        // Only the text "true" counts; a value of another type, even a boolean, starts no loop.
        if (animate.as<std::string>() && *animate.as<std::string>() == "true") startPropertyLoop(*node);
    }
    for (const auto& node : arena.descendants()) {
        auto* mesh = dynamic_cast<scene3d::Mesh*>(node.get());
        if (mesh && mesh->userData().has(ANIMATED_TEXTURE)) startAnimatedTexture(*mesh);
    }
}

// Null when the group has no master controller, so callers must check.
scene3d::AnimationController* Scene3DUtils::getAnimationController(const scene3d::Group& group) {
    return group.findController<scene3d::MasterAnimationController>();
}

void Scene3DUtils::playIdleAnimationByGroup(const scene3d::Group& group) {
    if (auto* controller = getAnimationController(group)) playIdleAnimation(*controller);
}

// Clears the time function first, so the idle loop runs at its plain speed even after
// initMonsterAnimations. The controller must already know both idle labels, since they bound the
// playback window.
void Scene3DUtils::playIdleAnimation(scene3d::AnimationController& controller) {
    setFastPlayback(controller, false);
    controller.setLooping(true);
    controller.setPlaybackWindow(IDLE_START, IDLE_STOP);
    controller.play();
}

// Switches to fast playback and makes sure that the controller has labels. They come from the
// first source that offers them: the controller itself, the loaded properties object for the sku,
// or the user data of the "animations" group. Returns null only without a controller; one that
// found no labels is still returned.
scene3d::AnimationController* Scene3DUtils::initMonsterAnimations(const std::string& sku, scene3d::Group& object) {
    scene3d::AnimationController* controller = getAnimationController(object);
    if (!controller) return nullptr;
    setFastPlayback(*controller, true);
    // Labels already present are kept, so a repeated call only sets the speed again.
    if (!controller->labelNames().empty()) return controller;

    const runtime::Json* labels = Asset3D::manager().getObject(LABELS_FOLDER + sku + ".properties");
    // A properties object decides the matter even when it is empty; the group below is then not
    // consulted.
    if (labels && labels->isObject()) {
        for (const auto& [name, time] : labels->members()) controller->addLabel(name, time.number());
        return controller;
    }
    for (const auto& child : object.children()) {
        if (child->name != ANIMATIONS_GROUP || !dynamic_cast<scene3d::Group*>(child.get())) continue;
        for (const auto& [name, time] : child->userData().values()) controller->addLabel(name, time.number(0));
        // Only the first matching group is read.
        break;
    }
    return controller;
}

// Switching off installs an empty time function, which drops any earlier factor as well.
void Scene3DUtils::setFastPlayback(scene3d::AnimationController& controller, bool value, double factor) {
    if (!value) return controller.setTimeFunction({});
    // NaN stands for no extra factor and counts as 1; otherwise it would turn every time into NaN.
    const double extra = std::isnan(factor) || factor == 1 ? 1 : factor;
    // The extra factor is fixed at this call, but the shared scale is read each time the function
    // runs, so changing it affects controllers already playing. With a scale of 2 and an extra
    // factor of 1.5, a time of 100 becomes 300.
    controller.setTimeFunction([extra](double time) { return time * ANIMATION_SCALE_FACTOR * extra; });
}

// Relies on the naming of labels: for "idle_0" the end is "idle_0_stop". Both must exist on the
// controller.
double Scene3DUtils::getAnimationDuration(const std::string& startLabel, const scene3d::AnimationController& controller,
                                          double speedFactor, bool scale) {
    return labelSpan(startLabel, startLabel + "_stop", controller, speedFactor, scale);
}

// Measures like getAnimationDuration, but up to the label with "_peak" appended.
double Scene3DUtils::getAnimationPeak(const std::string& startLabel, const scene3d::AnimationController& controller,
                                      double speedFactor, bool scale) {
    return labelSpan(startLabel, startLabel + "_peak", controller, speedFactor, scale);
}

// The frame's position is added to the region's, so both must use the same units: a region at x
// 0.5 with a frame at x -0.1 gives 0.4. Use the same useFrame here and in getUVScale, or offset
// and size will describe different rectangles.
scene3d::Vec4 Scene3DUtils::getUVOffset(const SubTexture3D& texture, bool useFrame) {
    const Rect& region = texture.region();
    if (useFrame && texture.frame()) return {region.x + texture.frame()->x, region.y + texture.frame()->y, 0, 1};
    return {region.x, region.y, 0, 1};
}

// The frame's size replaces the region's size and is not combined with it.
scene3d::Vec4 Scene3DUtils::getUVScale(const SubTexture3D& texture, bool useFrame) {
    if (useFrame && texture.frame()) return {texture.frame()->width, texture.frame()->height, 0, 1};
    return {texture.region().width, texture.region().height, 0, 1};
}

// Writes the texture, its format, its mipmapping and the offset and scale under the keys that
// belong to the kind of map. Diffuse, alpha and light maps are accepted; another name throws
// std::invalid_argument.
void Scene3DUtils::setProviderTextureProperties(scene3d::Properties& dataProvider, const std::string& propertyName,
                                                const std::string& assetName, bool useFrame) {
    // The cast also yields null for a texture that is no atlas region. In both cases the error is
    // logged and the provider stays untouched.
    auto* region = dynamic_cast<SubTexture3D*>(Asset3D::getTexture(assetName));
    if (!region) {
        kernel::Logger::instance().log(kernel::LogLevelE::ERROR, "Scene3DUtils",
                                       "unable to load 3D asset: " + assetName);
        return;
    }
    dataProvider.set(propertyName, Ref<scene3d::TextureResource>(region));
    const scene3d::Vec4 offset = getUVOffset(*region, useFrame);
    const scene3d::Vec4 scale = getUVScale(*region, useFrame);
    dataProvider.set(propertyName + "Format", region->format());
    dataProvider.set(propertyName + "MipMapping", 0);
    if (propertyName == Names::DIFFUSE_MAP) {
        dataProvider.set(Names::UV_OFFSET, offset);
        dataProvider.set(Names::UV_SCALE, scale);
    } else if (propertyName == Names::ALPHA_MAP) {
        dataProvider.set(Names::ALPHA_MAP_UV_OFFSET, offset);
        dataProvider.set(Names::ALPHA_MAP_UV_SCALE, scale);
    } else if (propertyName == Names::LIGHT_MAP) {
        dataProvider.set(Names::LIGHT_MAP_UV_OFFSET, offset);
        dataProvider.set(Names::LIGHT_MAP_UV_SCALE, scale);
    } else {
        throw std::invalid_argument("Error: Unknown map format: " + propertyName);
    }
    // All three kinds of map share this one key, so the last call decides the transform.
    dataProvider.set(Names::DIFFUSE_TRANSFORM, region->transformationMatrix());
}

// Has to name the same keys per map as setProviderTextureProperties; a key added there needs its
// counterpart here. The shared DIFFUSE_TRANSFORM stays.
void Scene3DUtils::removeProviderTextureProperties(scene3d::Properties& dataProvider, const std::string& propertyName) {
    const auto removeAll = [&](std::initializer_list<std::string> names) {
        for (const std::string& name : names) dataProvider.remove(name);
    };
    const std::string format = propertyName + "Format";
    const std::string mipMapping = propertyName + "MipMapping";
    if (propertyName == Names::DIFFUSE_MAP) {
        removeAll({propertyName, format, mipMapping, Names::UV_OFFSET, Names::UV_SCALE});
    } else if (propertyName == Names::ALPHA_MAP) {
        removeAll({propertyName, format, mipMapping, Names::ALPHA_MAP_UV_OFFSET, Names::ALPHA_MAP_UV_SCALE});
    } else if (propertyName == Names::LIGHT_MAP) {
        removeAll({propertyName, format, mipMapping, Names::LIGHT_MAP_UV_OFFSET, Names::LIGHT_MAP_UV_SCALE});
    } else {
        throw std::invalid_argument("Error: Unknown map format: " + propertyName);
    }
}

// A node without an equipment controller is left alone.
void Scene3DUtils::resetEquipmentTextures(scene3d::Node& node, const std::vector<kernel::TextureVO>& texturePathList) {
    if (auto* controller = node.controller<MonsterEquipmentController>()) controller->resetTextures(texturePathList);
}

// Takes the box from the cache in the user data, then from the given corners, then from the
// geometry. "boundingBoxMin" alone selects the corners, so "boundingBoxMax" must come with it.
scene3d::BoundingBox Scene3DUtils::getBoundingBox(scene3d::Mesh& mesh) {
    scene3d::Properties& data = mesh.userData();
    if (const auto* cached = data.get("boundingBox").as<scene3d::BoundingBox>()) return *cached;
    scene3d::BoundingBox box;
    if (data.has("boundingBoxMin")) {
        box = {scene3d::Vec3(data.get("boundingBoxMin").vector()), scene3d::Vec3(data.get("boundingBoxMax").vector())};
    } else if (mesh.geometry()) {
        box = mesh.geometry()->boundingBox();
    }
    // The result is stored even when it is the default box of a mesh without geometry. Later
    // changes to the geometry or the corners do not show until "boundingBox" is removed from the
    // user data.
    data.set("boundingBox", box);
    return box;
}

// Puts all frames into one material, each under keys that end in its frame number. The number
// comes from the texture's name and not from its place in the list, so the order does not matter,
// and of two equal numbers the later one wins.
Ref<scene3d::Mesh> Scene3DUtils::getBillboard(const std::vector<Ref<scene3d::TextureResource>>& textures, bool flip) {
    // One shader serves every billboard; what differs between them lies in the material's values.
    static Ref<scene3d::Shader> effect = make<AtlasSpritesheetShader>();
    scene3d::Properties::Values values{{"blending", scene3d::Blending::ALPHA},
                                       {"alphaThreshold", 0},
                                       {"triangleCulling", scene3d::FaceCode::NONE},
                                       {AtlasSpritesheetShader::FLIP, flip}};
    // The first name sets the cut for all, so the names must share a prefix of equal length. For
    // "fx/spark/0007" the cut is 9, which leaves "0007" and gives the key "diffuseMap7". Without a
    // slash, rfind returns npos, and adding 1 wraps to 0, so the whole name is parsed.
    const std::size_t numberAt = textures.empty() ? 0 : textures.front()->name.rfind('/') + 1;
    for (const auto& texture : textures) {
        const auto* region = dynamic_cast<const SubTexture3D*>(texture.get());
        if (!region) continue;
        const std::string frame = std::to_string(numbers::toUint32(numbers::parseInt(texture->name.substr(numberAt))));
        values["diffuseMap" + frame] = texture;
        values["diffuseMapUvOffset" + frame] = getUVOffset(*region);
        values["uvScale" + frame] = getUVScale(*region);
        values["diffuseMapFormat" + frame] = region->format();
    }
    const auto material = make<scene3d::Material>(*effect, std::move(values));
    const auto billboard = make<scene3d::Mesh>(&scene3d::primitives::sharedBillboard(), material.get(), "billboard");
    billboard->frustumCulling = false;
    return billboard;
}

// Covers the node itself and, for a group, everything below it. The nodes are gathered before any
// controller is removed.
void Scene3DUtils::cleanupParticleSystem(scene3d::Node& node) {
    std::vector<Ref<scene3d::Node>> nodes{&node};
    if (auto* group = dynamic_cast<scene3d::Group*>(&node)) {
        for (const auto& below : group->descendants()) nodes.push_back(below);
    }
    for (const auto& each : nodes) {
        // A node may carry several particle systems; each round removes one, which is what ends
        // the loop.
        while (auto* system = each->controller<scene3d::ParticleSystemController>()) {
            // This reference keeps the system alive between its removal from the node and dispose.
            const Ref<scene3d::ParticleSystemController> kept = system;
            each->removeController(*kept);
            kept->dispose();
        }
    }
}

// Disposes the geometry of the node and of the meshes below it; the meshes stay in the graph.
void Scene3DUtils::cleanupGeometry(scene3d::Node& node) {
    std::vector<Ref<scene3d::Mesh>> meshes;
    if (auto* mesh = dynamic_cast<scene3d::Mesh*>(&node)) meshes.emplace_back(mesh);
    if (auto* group = dynamic_cast<scene3d::Group*>(&node)) {
        for (const auto& below : group->descendants<scene3d::Mesh>()) meshes.push_back(below);
    }
    for (const auto& mesh : meshes) {
        if (mesh->geometry()) mesh->geometry()->dispose();
    }
    // The meshes may use shared primitives, as those from getBillboard do, so the shared set is
    // invalidated once their geometry has been disposed.
    scene3d::primitives::invalidateShared();
}

}  // namespace engine

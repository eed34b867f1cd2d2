/*
 * Shows one monster model at a time, turning in front of a backdrop for its rarity, and drives its
 * animations and sounds, all in answer to kernel notifications. initialize() builds the camera and
 * container, and enable() puts them into the view. After that show() notes the chosen monster,
 * assetsLoaded() asks for its mesh, and meshArrived() puts the model in place and starts its turn.
 * An animation runs from play() until labelHit() sees the awaited label and returns the model to
 * its idle loop; animationPlaying_ turns away other requests meanwhile.
 */
#include "engine/view/preview/MonsterPreviewMediator.h"

#include "engine/parts/controllers/camera/AdjustableArcBallController.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Scene3DUtils.h"
#include "kernel/combat/AnimationUtils.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/core/numbers.h"
#include "platform/display/Stage.h"
#include "platform/scene3d/animation/AnimationController.h"
#include "platform/scene3d/geometry/primitives.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/render/codes.h"
#include "platform/tween/Tween.h"

namespace engine {
namespace {

using K = kernel::KernelNotifications;

constexpr auto CONTAINER_NAME = "previewContainer";
constexpr auto BACKDROP_NAME = "rarityBkg";
constexpr std::uint32_t BACKDROP_COLOR = 0x003772FF;
constexpr double CAMERA_FAR = 10;
constexpr double CAMERA_INERTIA = 0.1;
constexpr std::array PREVIEW_ATLASES{"assets/{D}x/3d", "assets/{D}x/3d-monsters"};

/// The model comes round from three-eighths of a turn away, and then turns for good, at 12 degrees a second.
constexpr double FIRST_TURN_DEGREES = -135;
// 135 / 11.25 and 360 / 30 both give 12 degrees a second. Change one of these figures alone and
// the speed jumps where the endless turn takes over.
constexpr double FIRST_TURN_SECONDS = 11.25;
constexpr double FULL_TURN_SECONDS = 30;

constexpr double PLACEMENT_RETRY_MS = 100;
constexpr auto STOP = "_stop";

/// A model's turn about its vertical axis, for the tweens.
struct TurnY {
    static double get(scene3d::Node& node) { return node.transform.rotation.y; }
    static void set(scene3d::Node& node, double value) { node.transform.rotation.y = value; }
};

tween::Goal<TurnY> turnedTo(double degrees) {
    return {scene3d::radians(degrees)};
}

// Counts matches that do not overlap: "hit_stop_stop" holds "_stop" twice. The part must not be
// empty, or the search would never advance.
int occurrences(const std::string& text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The quad uses the caller's material, so a picture set on that material later shows on the
// backdrop.
Ref<scene3d::Mesh> backdropOn(scene3d::Material& material) {
    const auto backdrop = make<scene3d::Mesh>(scene3d::primitives::quad().get(), &material, BACKDROP_NAME);
    backdrop->transform.rotation.y = scene3d::radians(-90);
    backdrop->transform.position = {-1, 1, -0.225};
    backdrop->transform.scale.x = 5;
    backdrop->transform.scale.y = 5;
    return backdrop;
}

}  // namespace

MonsterPreviewMediator::MonsterPreviewMediator() {
    kernel::DebugUtils::addTimeLogConstruct(this);
}

void MonsterPreviewMediator::onRegister() {
    kernel::DebugUtils::addTimeLogRegister(this);
    addKernelHandler(K::INITIALIZE_MONSTER_PREVIEW, bind(this, &MonsterPreviewMediator::initialize));
    addKernelHandler(K::EXIT_MONSTER_PREVIEW, bind(this, &MonsterPreviewMediator::exitPreview));
    addKernelHandler(K::REQUEST_ATLASES_3D_PREVIEW_MONSTER_LOADED, bind(this, &MonsterPreviewMediator::answerAtlases));
    addKernelHandler(K::ENABLE_MONSTER_PREVIEW, bind(this, &MonsterPreviewMediator::enable));
    addKernelHandler(K::DISABLE_MONSTER_PREVIEW, bind(this, &MonsterPreviewMediator::disable));
    addKernelHandler(K::SHOW_3D_PREVIEW_MONSTER, bind(this, &MonsterPreviewMediator::show));
    addKernelHandler(K::COMBAT_ASSETS_LOADED, bind(this, &MonsterPreviewMediator::assetsLoaded));
    addKernelHandler(K::RESPONSE_3D_PREVIEW_MONSTER_MESH, bind(this, &MonsterPreviewMediator::meshArrived));
    addKernelHandler(K::PLAY_RANDOM_ANIMATION, bind(this, &MonsterPreviewMediator::playRandom));
    addKernelHandler(K::PLAY_LABELED_ANIMATION, bind(this, &MonsterPreviewMediator::playLabeled));
    addKernelHandler(K::HIDE_3D_PREVIEW_MONSTER, bind(this, &MonsterPreviewMediator::hide));
    addKernelHandler(K::USER_SWITCHED_SIDE, bind(this, &MonsterPreviewMediator::sideSwitched));
}

void MonsterPreviewMediator::onRemove() {
    // Runs first, while the model still hangs in the view, because hide() reaches the animation
    // controller through the view.
    disable();
    releaseAnimation();
    if (container_) container_->removeAllChildren();
    container_ = nullptr;
    if (model_) tween::killTweensOf(*model_);
    // Keeps a waiting place() from firing after removal.
    placementRetry_.cancel();
    camera_ = nullptr;
    currentMonster_ = nullptr;
    meshMonster_ = nullptr;
    backdropMaterial_ = nullptr;
    currentRarity_.reset();
}

void MonsterPreviewMediator::initialize(const kernel::MonsterPreviewRequest& request) {
    camera_ = make<scene3d::Camera>();
    camera_->zFar = CAMERA_FAR;
    const auto orbit = make<AdjustableArcBallController>();
    orbit->enabled = true;
    orbit->inertia = CAMERA_INERTIA;
    orbit->shouldClampValues = true;
    camera_->addController(*orbit);
    // The new container has not been positioned yet, so place() has to do its work again.
    cameraPlaced_ = false;

    // Without depth writes the backdrop leaves nothing in the depth buffer that could hide the
    // model.
    backdropMaterial_ = make<scene3d::BasicMaterial>(scene3d::Properties::Values{
        {"triangleCulling", scene3d::FaceCode::NONE},
        {"blending", scene3d::Blending::ALPHA},
        {"diffuseColor", BACKDROP_COLOR},
        {"diffuseMapMipMapping", 0},
        {"depthWriteEnabled", false},
        {"depthTest", scene3d::CompareCode::LESS},
    });
    container_ = make<scene3d::Group>(CONTAINER_NAME);
    container_->addChild(*backdropOn(*backdropMaterial_));

    // In combat nothing is queued here, and the atlases are reported as ready at once.
    if (request.combat) return atlasesLoaded();
    for (const char* atlas : PREVIEW_ATLASES) Asset3D::enqueueAtlas(atlas);
    Asset3D::loadQueue(bind(this, &MonsterPreviewMediator::atlasesLoaded));
}

void MonsterPreviewMediator::atlasesLoaded() {
    atlasesReady_ = true;
    sendKernel(K::RESPONSE_ATLASES_3D_PREVIEW_MONSTER_LOADED, true);
}

void MonsterPreviewMediator::exitPreview() {
    atlasesReady_ = false;
    // The next initialize() makes a backdrop material without a picture. With the rarity
    // forgotten, meshArrived() sets the picture even if the rarity is the same as before.
    currentRarity_.reset();
}

void MonsterPreviewMediator::answerAtlases() {
    sendKernel(K::RESPONSE_ATLASES_3D_PREVIEW_MONSTER_LOADED, atlasesReady_);
}

void MonsterPreviewMediator::enable() {
    if (camera_) view().addChild(*camera_);
    if (container_) view().addChild(*container_);
    enabled_ = true;
}

void MonsterPreviewMediator::disable() {
    enabled_ = false;
    // Has to come before the view is emptied, since the controller to release is looked up there.
    hide();
    if (container_) container_->removeAllChildren();
    view().removeAllChildren();
}

void MonsterPreviewMediator::show(kernel::MonsterVO* monster) {
    if (!enabled_ || !monster) return;
    currentMonster_ = monster;
    // A monster with the same sku keeps the model on show. Another sku clears it, because
    // assetsLoaded() asks for a mesh only while there is no model.
    if (meshMonster_ && meshMonster_->sku() != monster->sku()) {
        releaseAnimation();
        if (model_) takeModelAway();
        animationPlaying_ = false;
    }
    kernel::AnimationUtils::preloadSound(*monster);
}

void MonsterPreviewMediator::assetsLoaded() {
    if (!currentMonster_ || model_) return;
    if (meshMonster_ && meshMonster_->sku() == currentMonster_->sku()) return;
    sendKernel(K::REQUEST_3D_PREVIEW_MONSTER_MESH, currentMonster_.get());
}

void MonsterPreviewMediator::meshArrived(const kernel::MonsterPreviewMesh& arrival) {
    if (!arrival.mesh || !arrival.monster) return;
    // The old model's listener comes off before the new model joins the view, where the lookup
    // might find either controller.
    releaseAnimation();
    if (model_) {
        takeModelAway();
        animationPlaying_ = false;
    }
    meshMonster_ = arrival.monster;
    model_ = arrival.mesh;

    // The mesh may belong to a monster other than the one chosen last. It is still shown, but the
    // backdrop then keeps its picture.
    const bool sameKind = currentMonster_ && currentMonster_->sku() == meshMonster_->sku();
    if (sameKind && backdropMaterial_ && currentRarity_ != currentMonster_->rarity()) {
        currentRarity_ = currentMonster_->rarity();
        Scene3DUtils::setProviderTextureProperties(*backdropMaterial_, "diffuseMap", currentRarity_->getTexturePath());
    }
    if (container_) container_->addChild(*model_);
    startTurning(*model_);
    place();
    sendKernel(K::SHOW_3D_PREVIEW_MONSTER_COMPLETE);
}

void MonsterPreviewMediator::startTurning(scene3d::Node& model) {
    model.transform.rotation.y = scene3d::radians(FIRST_TURN_DEGREES);
    tween::to(model, FIRST_TURN_SECONDS, {turnedTo(0)},
              {.ease = tween::LINEAR, .onComplete = bind(this, &MonsterPreviewMediator::turnForGood)});
}

void MonsterPreviewMediator::turnForGood() {
    if (!model_) return;
    // Starting from exactly 0 and ending at 360 makes the repeat seamless, since both angles look
    // the same.
    model_->transform.rotation.y = 0;
    tween::to(*model_, FULL_TURN_SECONDS, {turnedTo(360)}, {.ease = tween::LINEAR, .repeat = tween::ENDLESS});
}

/// Puts the container where the details screen leaves room for it: left of its panel, a little below the middle.
void MonsterPreviewMediator::place() {
    // At most one retry is waiting, even when a new mesh calls this in the meantime.
    placementRetry_.cancel();
    const scene3d::Camera* camera = view().activeCamera();
    const display::Stage* stage = display::Stage::current();
    // Once placed, the container keeps its position for later models, until initialize() clears
    // the flag.
    if (cameraPlaced_ || !camera || !stage || !container_) return;
    const double width = stage->stageWidth();
    const double height = stage->stageHeight();
    const double k = stage->contentScale();

    // Stage units are multiplied by the content scale first. With a width of 1000 and a scale of
    // 2, the two points lie at x 86 and 834.
    const scene3d::Ray left = camera->unproject({43 * k, 0});
    const scene3d::Ray right = camera->unproject({(0.45 * width - 33) * k, 0});
    // With both points left of zero the camera's answer is not used, and the placement is tried
    // again later.
    if (left.origin.x < 0 && right.origin.x < 0) {
        placementRetry_ = runtime::setTimeout(bind(this, &MonsterPreviewMediator::place), PLACEMENT_RETRY_MS);
        return;
    }
    const double spread = glm::distance(left.origin, right.origin);
    // For the same width of 1000 and scale of 2, x is ((450 - 76) / 2 + 64) * 2 = 502.
    const scene3d::Ray middle = camera->unproject({((0.45 * width - 76) / 2 + 64) * k, 0.75 * height * k});
    // The distance along the ray shrinks as the spread grows: a spread of 0.05 gives 4 lengths of
    // the direction, 0.1 gives 2.
    container_->transform.position = middle.origin + middle.direction * (0.2 / spread);
    cameraPlaced_ = true;
}

void MonsterPreviewMediator::playRandom() {
    if (animationPlaying_) return;
    scene3d::AnimationController* controller = firstAnimationController();
    if (!controller) return;
    std::vector<std::string> candidates;
    for (const std::string& label : controller->labelNames()) {
        // Candidates are end labels, not start labels: "attack_stop" qualifies, while "attack",
        // "idle_stop" and "attack_stop_stop" do not.
        if (label.find("idle") == std::string::npos && occurrences(label, STOP) == 1) candidates.push_back(label);
    }
    if (candidates.empty()) return;
    // Three candidates and a random 0.7 give 2.1, cut to index 2. The upper bound covers a product
    // equal to the size, and the check for an empty list keeps size - 1 from wrapping round.
    const auto pick = std::min(candidates.size() - 1,
                               static_cast<std::size_t>(numbers::toUint32(runtime::random() * candidates.size())));
    const std::string& awaited = candidates[pick];
    // The start label is what precedes "_stop", while the end label is awaited whole, so text
    // after "_stop" still counts.
    play(awaited.substr(0, awaited.find(STOP)), awaited);
}

void MonsterPreviewMediator::playLabeled(const std::string& label) {
    if (animationPlaying_) return;
    play(label, label + STOP);
}

void MonsterPreviewMediator::play(const std::string& startLabel, const std::string& awaitedLabel) {
    scene3d::AnimationController* controller = firstAnimationController();
    // Both labels are checked before the controller is touched, so a refused request leaves the
    // running idle loop alone.
    if (!controller || !hasAnimation(*controller, startLabel, awaitedLabel)) return;
    controller->setLooping(false);
    // The idle loop confines playback to its own window, which has to go before the seek to
    // another label.
    controller->resetPlaybackWindow();
    controller->seek(startLabel);
    // The listener and the awaited label are in place before play(), so that no label passes
    // unnoticed.
    controller->onLabelHit.add(bind(this, &MonsterPreviewMediator::labelHit));
    awaitedLabel_ = awaitedLabel;
    animationPlaying_ = true;
    controller->play();
    if (currentMonster_) {
        kernel::SoundManager::instance().playFX(currentMonster_->preBoneSound() + startLabel, currentMonster_->sku());
    }
}

/// A model without the labels of an animation could never reach its end, and would hold the preview off its idle
/// loop for the rest of the visit: the content is at fault, and the preview stays as it is.
bool MonsterPreviewMediator::hasAnimation(const scene3d::AnimationController& controller, const std::string& startLabel,
                                          const std::string& awaitedLabel) const {
    try {
        // The times are not used; the calls matter only for the exception that a missing label
        // raises.
        controller.labelTime(startLabel);
        controller.labelTime(awaitedLabel);
        return true;
    } catch (const std::out_of_range& missing) {
        const std::string model = model_ ? model_->name : "The preview's model";
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this,
                                       fmt::format("{} cannot play '{}': {}", model, startLabel, missing.what()));
        return false;
    }
}

void MonsterPreviewMediator::labelHit(scene3d::AnimationController& controller, const std::string& label) {
    // Other labels on the way, such as "attack_peak", are passed over.
    if (!awaitedLabel_ || label != *awaitedLabel_) return;
    // Comes off before the idle loop starts, so the loop's own labels do not arrive here.
    controller.onLabelHit.remove(bind(this, &MonsterPreviewMediator::labelHit));
    Scene3DUtils::playIdleAnimation(controller);
    awaitedLabel_.reset();
    animationPlaying_ = false;
}

void MonsterPreviewMediator::hide() {
    releaseAnimation();
    if (model_) takeModelAway();
    animationPlaying_ = false;
    // With no monster chosen, assetsLoaded() asks for nothing until the next show().
    meshMonster_ = nullptr;
    currentMonster_ = nullptr;
}

void MonsterPreviewMediator::sideSwitched() {
    if (currentMonster_) sendKernel(K::SHOW_3D_PREVIEW_MONSTER, currentMonster_.get());
}

// Call this while the model is still in the view. After takeModelAway() its controller can no
// longer be found, and the listener would stay on it. The callers clear animationPlaying_
// themselves.
void MonsterPreviewMediator::releaseAnimation() {
    scene3d::AnimationController* controller = firstAnimationController();
    if (!controller) return;
    controller->onLabelHit.remove(bind(this, &MonsterPreviewMediator::labelHit));
    controller->resetPlaybackWindow();
}

// Needs a model, which the callers check. The tweens must be ended here because the second turn
// repeats without end.
void MonsterPreviewMediator::takeModelAway() {
    if (auto* parent = model_->parent()) parent->removeChild(*model_);
    tween::killTweensOf(*model_);
    model_ = nullptr;
}

// Searches the whole view, so the result is null while no model with a master controller hangs in
// it.
scene3d::AnimationController* MonsterPreviewMediator::firstAnimationController() const {
    return view().findController<scene3d::MasterAnimationController>();
}

}  // namespace engine

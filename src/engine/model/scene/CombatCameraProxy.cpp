/*
 * Moves the single camera that shows a fight. The arena's own cameras are switched off and serve
 * only as named poses, between which the real camera is tweened; an arena lacking any of the four
 * needed poses gets a freely turning arc-ball controller instead. Setup places the camera at the
 * start pose, entering the scene moves it to the default one and reports the fight ready, and
 * there it bobs until a turn, a win or a reset moves it on. The name of the current pose is shared
 * by these moves and keeps them from restarting.
 */
#include "engine/model/scene/CombatCameraProxy.h"

#include "engine/parts/controllers/camera/AdjustableArcBallController.h"
#include "kernel/messages/KernelNotifications.h"
#include "platform/runtime/Window.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/tween/Tween.h"

namespace engine {
namespace {

using kernel::KernelNotifications;

constexpr double FIELD_OF_VIEW_DEGREES = 40;
constexpr double FAR_PLANE = 3000;
constexpr double NEAR_PLANE = 0.1;
constexpr double MOVE_SECONDS = 1;
constexpr double WIN_SECONDS = 1.5;
constexpr double BOB_SECONDS = 2;
constexpr double BOB_AMPLITUDE = 0.2;
constexpr double ARC_BALL_DISTANCE = 9;
constexpr int SHAKE_STEPS = 12;
constexpr double SHAKE_AMPLITUDE = 0.25;
constexpr double SHAKE_DECAY = 0.8;
constexpr double SHAKE_PERIOD_MS = 1000.0 / 30;

/// Reads and writes one number of a camera's pose, for the tweens.
template <int PART, int AXIS>
struct PoseValue {
    // Maps a part and an axis to one number: 0 is position, 1 rotation, 2 scale, and anything else
    // the field of view, for which the axis has no meaning.
    static double& of(scene3d::Camera& camera) {
        if constexpr (PART == 0) return camera.transform.position[AXIS];
        if constexpr (PART == 1) return camera.transform.rotation[AXIS];
        if constexpr (PART == 2) return camera.transform.scale[AXIS];
        return camera.fieldOfView;
    }
    static double get(scene3d::Camera& camera) { return of(camera); }
    static void set(scene3d::Camera& camera, double value) { of(camera) = value; }
};

template <int PART, int AXIS>
tween::Goal<PoseValue<PART, AXIS>> goal(double value) {
    return {value};
}

// Matches part of a name, and an empty optional never matches.
bool contains(const std::optional<std::string>& name, std::string_view part) {
    return name && name->find(part) != std::string::npos;
}

}  // namespace

CombatCameraProxy::CombatCameraProxy()
    : camera_(make<scene3d::Camera>(scene3d::radians(FIELD_OF_VIEW_DEGREES))),
      controller_(make<AdjustableArcBallController>(scene3d::Vec3{0, 1, 0})) {
    camera_->name = "MainCamera";
    controller_->setMinDistance(1);
    controller_->setYaw(-numbers::PI / 2);
    controller_->setPitch(1.5);
    controller_->inertia = 0.1;
    controller_->interpolationSpeed = 0.5;
}

void CombatCameraProxy::setupCamera(scene3d::Group& arena) {
    for (const auto& found : arena.descendants<scene3d::Camera>()) {
        // Of two cameras with the same name the later one wins.
        cams_[found->name] = found;
        found->enabled = false;
    }
    // The moves below rely on this flag: once it is set, the four poses can be looked up without a
    // further check.
    multipleCams_ = cams_.contains(CAM_PLAYER_0) && cams_.contains(CAM_PLAYER_1) && cams_.contains(CAM_DEFAULT) &&
                    cams_.contains(CAM_START);
    // The arc ball keeps the default camera's distance along z, or 9 when the arena does not have
    // the full set.
    controller_->setDistance(multipleCams_ ? std::abs(cams_.at(CAM_DEFAULT)->transform.position.z) : ARC_BALL_DISTANCE);
    arrangeStartCamera();
}

CombatCameraProxy::Pose CombatCameraProxy::poseOf(const std::string& name) const {
    // The name must be in the map, since at() throws for an unknown one. Callers check the flag or
    // contains() first.
    const scene3d::Camera& source = *cams_.at(name);
    return {source.transform, source.fieldOfView};
}

void CombatCameraProxy::arrangeStartCamera() {
    stop();
    // An arena without a start camera leaves the camera's pose as it is, though the start name is
    // still recorded below.
    if (cams_.contains(CAM_START)) {
        const Pose start = poseOf(CAM_START);
        camera_->transform = start.transform;
        camera_->fieldOfView = start.fieldOfView;
    }
    camera_->zFar = FAR_PLANE;
    camera_->zNear = NEAR_PLANE;
    camera_->name = "MainCamera";
    camera_->enabled = true;
    currentCam_ = CAM_START;
}

void CombatCameraProxy::stop() {
    if (!multipleCams_ || !tween_) return;
    // Halted halfway, the camera is at none of the named poses, so a following move to any of them
    // must not be taken for a repeat.
    currentCam_.reset();
    publishPoints();
    tween_->kill();
}

void CombatCameraProxy::publishPoints() {
    // Callbacks that still arrive after the proxy's removal send nothing.
    if (removed_) return;
    sendKernel(KernelNotifications::REQUEST_MONSTER_2D_POINT, std::string("player_0"));
    sendKernel(KernelNotifications::REQUEST_MONSTER_2D_POINT, std::string("player_1"));
}

void CombatCameraProxy::moveTo(const Pose& pose, double seconds, bool publish, const Callback<>& onComplete) {
    const scene3d::Transform& to = pose.transform;
    // Ten numbers are tweened together: three each for position, rotation and scale, and the field
    // of view. Callers stop the old tween beforehand and record the new pose's name afterwards.
    tween_ = tween::to(
        *camera_, seconds,
        {goal<0, 0>(to.position.x), goal<0, 1>(to.position.y), goal<0, 2>(to.position.z), goal<1, 0>(to.rotation.x),
         goal<1, 1>(to.rotation.y), goal<1, 2>(to.rotation.z), goal<2, 0>(to.scale.x), goal<2, 1>(to.scale.y),
         goal<2, 2>(to.scale.z), goal<3, 0>(pose.fieldOfView)},
        {.ease = tween::easeInOut(tween::Curve::Cubic),
         .onUpdate = publish ? bind(this, &CombatCameraProxy::publishPoints) : Callback<>(),
         .onComplete = onComplete});
}

void CombatCameraProxy::transitionTo(const std::string& name, double seconds, bool publish,
                                     const Callback<>& onArrived) {
    moveTo(poseOf(name), seconds, publish, bind(this, [this, publish, onArrived] {
               // Asks once more at the final pose, before the follow-up starts, so the points
               // match where the camera came to rest.
               if (publish) publishPoints();
               if (onArrived) onArrived();
           }));
    // Recorded at departure and not on arrival, so asking for the same pose during the move does
    // not restart it.
    currentCam_ = name;
}

void CombatCameraProxy::enterScene() {
    if (!multipleCams_) {
        // The attached controller doubles as the sign that this branch has run, so the fight is
        // reported ready once.
        if (camera_->hasController(*controller_)) return;
        camera_->addController(*controller_);
        // Without the arena's cameras nothing else would ever enable the fight's interface.
        publishPoints();
        sendKernel(KernelNotifications::COMBAT_READY);
        return;
    }
    if (contains(currentCam_, CAM_DEFAULT)) return;
    stop();
    // The points are not requested along the way; the first bob asks for them as soon as the
    // camera has arrived.
    transitionTo(CAM_DEFAULT, MOVE_SECONDS, false, bind(this, &CombatCameraProxy::onEntered));
}

void CombatCameraProxy::onEntered() {
    sendKernel(KernelNotifications::COMBAT_READY);
    startBob(true);
}

void CombatCameraProxy::detachController() {
    if (camera_->hasController(*controller_)) camera_->removeController(*controller_);
}

void CombatCameraProxy::playNormal(const std::string& presentation) {
    if (!multipleCams_) return;
    // Any value other than "player_1" selects the first player's camera.
    const std::string target = presentation == "player_1" ? CAM_PLAYER_1 : CAM_PLAYER_0;
    if (currentCam_ == target) return;
    stop();
    detachController();
    transitionTo(target, MOVE_SECONDS, true);
}

void CombatCameraProxy::resetPosition() {
    if (!multipleCams_ || contains(currentCam_, CAM_DEFAULT)) return;
    stop();
    detachController();
    // Unlike the entry, this move requests points on the way and does not report the fight ready
    // again.
    moveTo(poseOf(CAM_DEFAULT), MOVE_SECONDS, true, bind(this, [this] { startBob(false); }));
    currentCam_ = CAM_DEFAULT;
}

void CombatCameraProxy::playWin() {
    if (!multipleCams_) return;
    // Arenas without a winning pose use the first player's; if the camera is already there,
    // nothing moves.
    const std::string target = cams_.contains(CAM_PLAYER_0_WIN) ? CAM_PLAYER_0_WIN : CAM_PLAYER_0;
    if (currentCam_ == target) return;
    stop();
    detachController();
    transitionTo(target, WIN_SECONDS, false);
}

void CombatCameraProxy::startBob(bool publish) {
    publishPoints();
    Pose target = poseOf(CAM_DEFAULT);
    // The offset lies within 0.1 above or below the default pose. It is taken from that pose and
    // not from the camera's present height, so repeated bobs do not drift away.
    target.transform.position.y += BOB_AMPLITUDE * (runtime::random() - 0.5);
    const scene3d::Transform& to = target.transform;
    // One repeat with yoyo means 2 seconds out and 2 back, after which completion starts the next
    // bob with a new random height. That goes on until stop() or onRemove() kills the tween.
    // Follow-up bobs request the points once at their start and not on each update.
    tween_ = tween::to(
        *camera_, BOB_SECONDS,
        {goal<0, 0>(to.position.x), goal<0, 1>(to.position.y), goal<0, 2>(to.position.z), goal<1, 0>(to.rotation.x),
         goal<1, 1>(to.rotation.y), goal<1, 2>(to.rotation.z), goal<2, 0>(to.scale.x), goal<2, 1>(to.scale.y),
         goal<2, 2>(to.scale.z), goal<3, 0>(target.fieldOfView)},
        {.ease = tween::LINEAR,
         .repeat = 1,
         .yoyo = true,
         .onUpdate = publish ? bind(this, &CombatCameraProxy::publishPoints) : Callback<>(),
         .onComplete = bind(this, [this] { startBob(false); })});
    currentCam_ = CAM_DEFAULT;
}

void CombatCameraProxy::cameraShake() {
    if (!multipleCams_) return;
    // A new shake replaces a running one, so two timers never move the camera at the same time.
    shakeTimer_.cancel();
    shakeSteps_ = 0;
    shakeStart_ = camera_->transform.position;
    shakeAmplitude_ = SHAKE_AMPLITUDE;
    shakeTimer_ = runtime::setInterval(bind(this, &CombatCameraProxy::shakeStep), SHAKE_PERIOD_MS);
}

void CombatCameraProxy::shakeStep() {
    // The twelfth step cancels the timer but still applies its offset. Twelve steps at 30 per
    // second make a shake of about 0.4 seconds.
    if (++shakeSteps_ >= SHAKE_STEPS) shakeTimer_.cancel();
    const auto offset = [this] { return shakeAmplitude_ * (runtime::random() - 0.5); };
    const double x = offset();
    const double y = offset();
    const double z = offset();
    // Each offset is added to the position saved at the start, so offsets do not pile up. They
    // shrink from at most 0.125 per axis on the first step to about 0.011 on the last, as 0.25 *
    // 0.8^11 / 2.
    camera_->transform.position = shakeStart_ + scene3d::Vec3(x, y, z);
    shakeAmplitude_ *= SHAKE_DECAY;
}

// The camera's calm bob no longer asks for the points, so a turn of the device would leave the panels where the old
// shape had the monsters until the camera next moved.
void CombatCameraProxy::onRegister() {
    runtime::window().resized.add(bind(this, &CombatCameraProxy::publishPoints));
}

void CombatCameraProxy::onRemove() {
    // Relies on a second binding of the same object and method being equal to the one added in
    // onRegister.
    runtime::window().resized.remove(bind(this, &CombatCameraProxy::publishPoints));
    // Set before the tweens are killed, so that nothing triggered by the teardown requests points.
    removed_ = true;
    camera_->enabled = false;
    if (tween_) tween_->kill();
    // Catches tweens on the camera other than the one remembered in the member.
    tween::killTweensOf(*camera_);
    shakeTimer_.cancel();
    detachController();
    // Lets go of the finished arena's cameras, so that no pose from it is left behind.
    cams_.clear();
}

}  // namespace engine

#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/mvc/Proxy.h"
#include "platform/runtime/EventLoop.h"
#include "platform/scene3d/graph/Math.h"

namespace scene3d {
class Camera;
class Group;
}  // namespace scene3d

namespace tween {
class Animation;
}

namespace engine {

class AdjustableArcBallController;

/// The main camera of the fight. With the four arena cameras that it needs, it glides between their poses (start,
/// default with a gentle bob, close views, victory) and can shake; without them an orbit controller holds it. While it
/// moves, and whenever the window takes a new shape, it asks for the monsters' screen points so that the interface
/// follows them.
class CombatCameraProxy final : public mvc::Proxy {
public:
    static constexpr auto CAM_START = "Camera_START";
    static constexpr auto CAM_DEFAULT = "Camera_DEFAULT";
    static constexpr auto CAM_PLAYER_0 = "Camera_player_0";
    static constexpr auto CAM_PLAYER_1 = "Camera_player_1";
    static constexpr auto CAM_PLAYER_0_WIN = "Camera_player_0_victory";

    CombatCameraProxy();

    scene3d::Camera& camera() const { return *camera_; }
    bool multipleCams() const { return multipleCams_; }
    const std::optional<std::string>& currentCam() const { return currentCam_; }
    AdjustableArcBallController& cameraController() const { return *controller_; }

    void setupCamera(scene3d::Group& arena);
    void arrangeStartCamera();
    /// Moves to the default view and then reports "COMBAT_READY".
    void enterScene();
    void playNormal(const std::string& presentation);
    void resetPosition();
    void playWin();
    void cameraShake();

protected:
    void onRegister() override;
    void onRemove() override;

private:
    struct Pose {
        scene3d::Transform transform;
        double fieldOfView;
    };

    Pose poseOf(const std::string& name) const;
    void stop();
    void publishPoints();
    void transitionTo(const std::string& name, double seconds, bool publish, const Callback<>& onArrived = {});
    void moveTo(const Pose& pose, double seconds, bool publish, const Callback<>& onComplete);
    void startBob(bool publish);
    void onEntered();
    void detachController();
    void shakeStep();

    Ref<scene3d::Camera> camera_;
    std::map<std::string, Ref<scene3d::Camera>> cams_;
    bool multipleCams_ = false;
    std::optional<std::string> currentCam_;
    Ref<tween::Animation> tween_;
    Ref<AdjustableArcBallController> controller_;
    bool removed_ = false;

    runtime::Timer shakeTimer_;
    int shakeSteps_ = 0;
    scene3d::Vec3 shakeStart_{0};
    double shakeAmplitude_ = 0;
};

}  // namespace engine

#pragma once

#include "platform/scene3d/graph/Controller.h"
#include "platform/scene3d/graph/Math.h"

namespace engine {

/// Keeps its nodes on a sphere around a point, looking at it, and eases them towards target distance, yaw and pitch.
class AdjustableArcBallController final : public scene3d::Controller {
public:
    explicit AdjustableArcBallController(const scene3d::Vec3& lookAt = {0, 0, 0}) : lookAt_(lookAt) {}

    const scene3d::Vec3& lookAt() const { return lookAt_; }
    void setLookAt(const scene3d::Vec3& point) { lookAt_ = point, pending_ = true; }
    void setUp(const scene3d::Vec3& up) { up_ = up, pending_ = true; }
    double distance() const { return target_.distance; }
    void setDistance(double value) { target_.distance = value, pending_ = true; }
    double yaw() const { return target_.yaw; }
    void setYaw(double value) { target_.yaw = value, pending_ = true; }
    double pitch() const { return target_.pitch; }
    void setPitch(double value) { target_.pitch = value, pending_ = true; }
    void setMinDistance(double value) { minDistance_ = value, pending_ = true; }
    void setMaxDistance(double value) { maxDistance_ = value, pending_ = true; }

    double inertia = 1;
    double interpolationSpeed = 1;
    bool shouldClampValues = false;
    /// Lets changes of the targets move the nodes; smoothing towards them runs regardless.
    bool enabled = false;

    /// The eye that the current values give.
    scene3d::Vec3 eyePosition() const;

    Ref<Controller> forCopy() override { return nullptr; }

protected:
    void targetAdded(scene3d::Node& node) override;
    void update(double time) override;

private:
    struct Orbit {
        double distance;
        double yaw;
        double pitch;
    };

    void step(double seconds);

    scene3d::Vec3 lookAt_;
    scene3d::Vec3 up_{0, 1, 0};
    Orbit target_{1, 0, numbers::PI / 2};
    Orbit current_{1, 0, 0};
    double minDistance_ = 1;
    double maxDistance_ = 1000;
    double previousTime_ = 0;
    bool pending_ = true;
};

}  // namespace engine

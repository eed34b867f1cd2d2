/*
 * Places the target nodes on an orbit around the look-at point. Setters change the wanted orbit
 * and mark it pending; update turns the elapsed milliseconds into seconds, and step moves the
 * current orbit and repositions the nodes.
 */
#include "engine/parts/controllers/camera/AdjustableArcBallController.h"

#include "platform/scene3d/graph/Node.h"

namespace engine {
namespace {

constexpr double CONVERGED = 0.001;
constexpr double PITCH_MARGIN = 0.001;

}  // namespace

// Pitch is measured from the y axis and yaw turns from x towards z: distance 2, yaw 0 and pitch PI
// / 2 put the eye 2 units along x, level with lookAt_.
scene3d::Vec3 AdjustableArcBallController::eyePosition() const {
    const double d = current_.distance;
    return {lookAt_.x + d * std::cos(current_.yaw) * std::sin(current_.pitch), lookAt_.y + d * std::cos(current_.pitch),
            lookAt_.z + d * std::sin(current_.yaw) * std::sin(current_.pitch)};
}

void AdjustableArcBallController::targetAdded(scene3d::Node&) {
    pending_ = true;
    step(1);
}

void AdjustableArcBallController::update(double time) {
    const double seconds = (time - previousTime_) * 0.001;
    previousTime_ = time;
    step(seconds);
}

void AdjustableArcBallController::step(double seconds) {
    const bool smoothing = inertia != 1 && interpolationSpeed != 1;
    const bool converged = std::abs(current_.distance - target_.distance) < CONVERGED &&
                           std::abs(current_.pitch - target_.pitch) < CONVERGED &&
                           std::abs(current_.yaw - target_.yaw) < CONVERGED;
    if (!(smoothing && !converged) && !(pending_ && enabled)) return;

    if (shouldClampValues) {
        target_.distance = std::clamp(target_.distance, minDistance_, maxDistance_);
        // At a pitch of exactly 0 or PI the view would run parallel to the default up vector and
        // leave the orientation undefined.
        target_.pitch = std::clamp(target_.pitch, PITCH_MARGIN, numbers::PI - PITCH_MARGIN);
    }
    if (smoothing) {
        // A weighted mean: with inertia 3, speed 10 and 0.1 seconds the weight is 1, so a value of
        // 0 heading for 8 becomes (0 * 3 + 8 * 1) / 4 = 2.
        const double weight = seconds * interpolationSpeed;
        const auto ease = [&](double now, double wanted) {
            return (now * inertia + wanted * weight) / (inertia + weight);
        };
        current_ = {ease(current_.distance, target_.distance), ease(current_.yaw, target_.yaw),
                    ease(current_.pitch, target_.pitch)};
    } else {
        current_ = target_;
    }
    const scene3d::Vec3 eye = eyePosition();
    for (const auto& node : targets()) node->lookAt(eye, lookAt_, up_);
    pending_ = false;
}

}  // namespace engine

/*
 * Moves one scroll position through four states: at rest, dragged, gliding and travelling. A drag
 * ends in `release`, which starts a glide or settles; a glide settles when it gets slow, and
 * settling is a short travel back into the range. Glides and travels progress only through
 * `advance`.
 */
#include "platform/controls/scroll/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

constexpr double MS_PER_SECOND = 1000;
/// The share of a finger's movement that the content follows beyond an edge.
constexpr double ELASTICITY = 0.33;
constexpr double SPRING_BACK_SECONDS = 0.5;
constexpr double RESTING_SPEED = 20;
constexpr double DECELERATION_BEYOND_EDGE = 0.95;

}  // namespace

void ScrollAxis::setMaxPosition(double max) {
    max = std::max(0.0, max);
    if (max == max_) return;
    max_ = max;
    target_ = clamped(target_);
    // A moving position is left alone, so that it does not jump; a travel will end at the target
    // clamped above.
    if (isAtRest()) position_ = clamped(position_);
}

void ScrollAxis::travelTo(double target, double duration) {
    target_ = clamped(target);
    if (duration <= 0 || target_ == position_) {
        position_ = target_;
        motion_ = Motion::None;
        return;
    }
    from_ = position_;
    elapsed_ = 0;
    duration_ = duration;
    motion_ = Motion::Travel;
}

// Undoes the elasticity of `dragBy`. With a maximum of 100, content caught at 133 gives 100 + 33 /
// 0.33 = 200, from which a drag by 0 leads back to 133.
void ScrollAxis::beginDrag() {
    // Content that is caught beyond an edge must not jump.
    from_ = clamped(position_) + (position_ - clamped(position_)) / ELASTICITY;
    motion_ = Motion::Drag;
}

void ScrollAxis::dragBy(double distance) {
    const double wanted = from_ + distance;
    position_ = clamped(wanted) + (elastic_ ? (wanted - clamped(wanted)) * ELASTICITY : 0);
}

void ScrollAxis::release(double pointsPerSecond) {
    if (position_ != clamped(position_) || std::abs(pointsPerSecond) < RESTING_SPEED) return settle();
    velocity_ = pointsPerSecond;
    motion_ = Motion::Glide;
}

void ScrollAxis::advance(double seconds) {
    if (motion_ == Motion::Glide) {
        glide(seconds);
    } else if (motion_ == Motion::Travel) {
        travel(seconds);
    }
}

double ScrollAxis::clamped(double position) const {
    return std::clamp(position, 0.0, max_);
}

void ScrollAxis::glide(double seconds) {
    const double rate = position_ == clamped(position_) ? decelerationRate_ : DECELERATION_BEYOND_EDGE;
    // The speed decays exponentially, and the distance is its exact integral, so it does not
    // depend on the frame rate while the rate stays the same. A rate of 0.998 gives about -2 per
    // second, so a throw at 1000 points per second would run out after some 500 points.
    const double decayPerSecond = std::log(rate) * MS_PER_SECOND;
    const double kept = std::exp(decayPerSecond * seconds);
    position_ += velocity_ * (kept - 1) / decayPerSecond;
    velocity_ *= kept;

    if (!elastic_ && position_ != clamped(position_)) return travelTo(position_, 0);
    if (std::abs(velocity_) < RESTING_SPEED) settle();
}

void ScrollAxis::travel(double seconds) {
    elapsed_ += seconds;
    if (elapsed_ >= duration_) return travelTo(target_, 0);
    const double remaining = 1 - elapsed_ / duration_;
    // Eases out: after half the time 0.5 cubed, or an eighth, of the way remains.
    position_ = target_ + (from_ - target_) * remaining * remaining * remaining;
}

// Inside the range the target equals the position, so `travelTo` comes to rest at once; only a
// position beyond an edge springs back.
void ScrollAxis::settle() {
    travelTo(position_, SPRING_BACK_SECONDS);
}

}  // namespace controls

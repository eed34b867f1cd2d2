/*
 * Turns progress in time into an eased ratio, with one formula per curve. accelerate knows only
 * the ease-in shape; the call operator mirrors it for ease-out and joins two half-size copies for
 * in-out. Names are read as a curve family followed by a variant. Between the ends a ratio may
 * leave the range 0 to 1, as with Back and Elastic.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/numbers.h"

namespace tween {
namespace {

using Direction = Ease::Direction;
using numbers::PI;

constexpr std::pair<std::string_view, Curve> CURVE_NAMES[] = {
    {"Back", Curve::Back},       {"Bounce", Curve::Bounce}, {"Circ", Curve::Circ},     {"Cubic", Curve::Cubic},
    {"Elastic", Curve::Elastic}, {"Expo", Curve::Expo},     {"Linear", Curve::Linear}, {"Power0", Curve::Linear},
    {"Power1", Curve::Quad},     {"Power2", Curve::Cubic},  {"Power3", Curve::Quart},  {"Power4", Curve::Quint},
    {"Quad", Curve::Quad},       {"Quart", Curve::Quart},   {"Quint", Curve::Quint},   {"Sine", Curve::Sine},
    {"Strong", Curve::Quint}};

constexpr double USUAL_OVERSHOOT = 1.70158;  // Swings a tenth past the goal.
constexpr double USUAL_PERIOD = 0.3;
constexpr double IN_OUT_STRETCH = 1.5;  // Each half of an in-out curve has half the way to show its swing in.

/// A ball dropped from 0 onto 1, whose every bounce is a quarter as high as the one before.
double bounceOut(double t) {
    // The time units of the whole fall: 1 for the drop, then bounces lasting 1, 0.5 and 0.25.
    constexpr double LENGTH = 2.75;
    // A parabola that is 1 - height at its peak and meets 1 at sqrt(height) on either side:
    // arc(1.5, 1/4) is 0.75 at 1.5, and 1 at both 1 and 2. Changing a peak or height alone makes
    // the pieces jump.
    const auto arc = [time = t * LENGTH](double peakAt, double height) {
        return std::pow(time - peakAt, 2) + 1 - height;
    };
    if (t < 1 / LENGTH) return arc(0, 1);
    if (t < 2 / LENGTH) return arc(1.5, 1.0 / 4);
    if (t < 2.5 / LENGTH) return arc(2.25, 1.0 / 16);
    return arc(2.625, 1.0 / 64);
}

double elasticIn(double t, double amplitude, double period) {
    // This phase makes the curve end on exactly 1, since sin(-phase) is -1 / amplitude. The
    // amplitude must be at least 1 for asin, which the caller ensures.
    const double phase = std::asin(1 / amplitude);
    return -amplitude * std::exp2(10 * (t - 1)) * std::sin((t - 1) * 2 * PI / period - phase);
}

double accelerate(const Ease& ease, double t) {
    const double stretch = ease.direction == Direction::InOut ? IN_OUT_STRETCH : 1;
    switch (ease.curve) {
        case Curve::Linear: return t;
        case Curve::Quad: return t * t;
        case Curve::Cubic: return std::pow(t, 3);
        case Curve::Quart: return std::pow(t, 4);
        case Curve::Quint: return std::pow(t, 5);
        case Curve::Sine: return 1 - std::cos(t * PI / 2);
        case Curve::Circ: return 1 - std::sqrt(1 - t * t);
        case Curve::Expo: return std::exp2(10 * (t - 1));
        case Curve::Back:
            // Dips below 0 first: with the usual overshoot and no stretch, t = 0.5 gives 0.25 *
            // (0.5 - 0.85), about -0.09.
            return t * t * (t + (t - 1) * stretch * (ease.strength != 0 ? ease.strength : USUAL_OVERSHOOT));
        case Curve::Bounce: return 1 - bounceOut(1 - t);
        case Curve::Elastic:
            return elasticIn(t, numbers::max(1, ease.strength),
                             ease.period != 0 ? ease.period : USUAL_PERIOD * stretch);
    }
    return t;
}

}  // namespace

Ease Ease::named(std::string_view name) {
    for (const auto& [family, curve] : CURVE_NAMES) {
        // No family is a prefix of another, so a known family with an unknown variant matches
        // nothing further and gets the default.
        if (!name.starts_with(family)) continue;
        const std::string_view variant = name.substr(family.size());
        if (variant == ".easeIn") return easeIn(curve);
        if (variant == ".easeOut") return easeOut(curve);
        if (variant == ".easeInOut") return easeInOut(curve);
        if (variant == ".easeNone" && curve == Curve::Linear) return LINEAR;
    }
    return {};
}

double Ease::operator()(double progress) const {
    // Makes both ends exact for curves that only come near them; Expo would start at 1/1024.
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    if (direction == Direction::In) return accelerate(*this, progress);
    if (direction == Direction::Out) return 1 - accelerate(*this, 1 - progress);
    // For Quad, 0.25 gives 0.5 * 0.5 / 2 = 0.125, and 0.75 gives 1 - 0.125 = 0.875.
    return progress < 0.5 ? accelerate(*this, 2 * progress) / 2 : 1 - accelerate(*this, 2 - 2 * progress) / 2;
}

}  // namespace tween

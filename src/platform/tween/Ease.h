#pragma once

#include <string_view>

namespace tween {

enum class Curve { Linear, Quad, Cubic, Quart, Quint, Sine, Circ, Expo, Back, Bounce, Elastic };

/// Maps a tween's progress in time to its progress in value. The default is a quadratic ease-out.
struct Ease {
    enum class Direction { In, Out, InOut };

    /// Reads names such as "Back.easeOut" or "Linear.easeNone". Any other text gives the default.
    static Ease named(std::string_view name);

    /// For `Back` the strength is the overshoot; for `Elastic` it is the amplitude, and the period applies.
    constexpr Ease with(double newStrength, double newPeriod = 0) const {
        return {curve, direction, newStrength, newPeriod};
    }

    double operator()(double progress) const;

    Curve curve = Curve::Quad;
    Direction direction = Direction::Out;
    double strength = 0;  // 0 is the curve's usual value, here and in the period.
    double period = 0;
};

constexpr Ease easeIn(Curve curve) {
    return {curve, Ease::Direction::In};
}

constexpr Ease easeOut(Curve curve) {
    return {curve, Ease::Direction::Out};
}

constexpr Ease easeInOut(Curve curve) {
    return {curve, Ease::Direction::InOut};
}

inline constexpr Ease LINEAR{Curve::Linear};

}  // namespace tween

#pragma once

#include <cmath>
#include <utility>

namespace display {

/// Chooses the pixels to a unit at which a cached picture is made. It is the exact scale while that stands still, so
/// that the picture is sharp, and the last one while it is animated, so that the picture is not remade every frame.
class RasterScale {
public:
    /// To be called once a frame with the scale at which the picture shows.
    double choose(double wanted) {
        const bool settled = isSame(std::exchange(lastWanted_, wanted), wanted);
        const bool usable = chosen_ * MAX_STRETCH >= wanted && chosen_ <= wanted * MAX_SQUEEZE;
        if (!isSame(chosen_, wanted) && (settled || !usable)) chosen_ = wanted;
        return chosen_;
    }

    static bool isSame(double a, double b) { return std::abs(a - b) <= TOLERANCE * b; }

private:
    static constexpr double MAX_STRETCH = 1.3;
    static constexpr double MAX_SQUEEZE = 2;
    static constexpr double TOLERANCE = 1e-4;

    double chosen_ = 0;
    double lastWanted_ = 0;
};

}  // namespace display

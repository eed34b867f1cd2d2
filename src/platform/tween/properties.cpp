#include "platform/tween/properties.h"

#include <cmath>

#include "platform/core/numbers.h"

namespace tween {

double Channel::valueAt(double ratio) const {
    if (ratio == 1) return goal.value;
    if (goal.waypoints.empty()) return start + (goal.value - start) * ratio;

    // A cardinal spline through the start, the waypoints and the goal, with equal time for each segment.
    const int segments = lists::count(goal.waypoints) + 1;
    const auto point = [&](int i) { return i <= 0 ? start : i >= segments ? goal.value : goal.waypoints[i - 1]; };
    const auto slope = [&](int i) { return goal.curviness * (point(i + 1) - point(i - 1)) / 2; };

    const int i = std::clamp(numbers::toInt32(ratio * segments), 0, segments - 1);
    const double t = ratio * segments - i;
    const double straight = point(i) + (point(i + 1) - point(i)) * t;
    const double chord = point(i + 1) - point(i);
    return straight + t * (1 - t) * ((slope(i) - chord) * (1 - t) - (slope(i + 1) - chord) * t);
}

}  // namespace tween

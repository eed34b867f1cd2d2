/*
 * Converts placements to matrices and back, and splits packed colours. matrix() and
 * eulerAnglesOf() rely on the same order of turns, so a change to one needs the matching change in
 * the other.
 */
#include "platform/scene3d/graph/Math.h"

namespace scene3d {

Mat4 Transform::matrix() const {
    const double sx = std::sin(rotation.x), cx = std::cos(rotation.x);
    const double sy = std::sin(rotation.y), cy = std::cos(rotation.y);
    const double sz = std::sin(rotation.z), cz = std::cos(rotation.z);
    // Each Vec4 is a column: where that axis ends up. Scaling whole columns makes the scale act
    // before the turn.
    return {Vec4(cy * cz, cy * sz, -sy, 0) * scale.x,
            Vec4(sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy, 0) * scale.y,
            Vec4(cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy, 0) * scale.z, Vec4(position, 1)};
}

Vec3 eulerAnglesOf(const Mat4& rotation) {
    constexpr double GIMBAL_LOCK = 1e-6;
    // The first column is (cy * cz, cy * sz, -sy), so this length is the cosine of y, taken as
    // positive.
    const double cosY = std::hypot(rotation[0].x, rotation[0].y);
    const double y = std::atan2(-rotation[0].z, cosY);
    // With y at a quarter turn, x and z turn about the same axis. z is set to 0 and x takes the
    // whole turn.
    if (cosY < GIMBAL_LOCK) return {std::atan2(-rotation[2].y, rotation[1].y), y, 0};
    return {std::atan2(rotation[1].z, rotation[2].z), y, std::atan2(rotation[0].y, rotation[0].x)};
}

Vec4 unpackColor(std::uint32_t rgba) {
    // 0xFF8000FF gives about (1, 0.5, 0, 1).
    return Vec4(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF) / 255.0;
}

}  // namespace scene3d

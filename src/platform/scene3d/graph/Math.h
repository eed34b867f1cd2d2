#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/numbers.h"

/// The 3D engine. Its space is left-handed: x points right, y up, and a camera looks along +z. Angles are radians.
namespace scene3d {

using Vec2 = glm::dvec2;
using Vec3 = glm::dvec3;
using Vec4 = glm::dvec4;
using Mat4 = glm::dmat4;

struct BoundingBox {
    Vec3 min{0};
    Vec3 max{0};

    bool operator==(const BoundingBox&) const = default;
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
};

/// A placement: scaled, then turned about x, y and z in that order, then moved.
struct Transform {
    Vec3 position{0};
    Vec3 rotation{0};
    Vec3 scale{1};

    Mat4 matrix() const;
};

constexpr double radians(double degrees) {
    return degrees * numbers::PI / 180;
}

/// The angles about x, y and z of a matrix without scale. The one about y lies within a quarter turn.
Vec3 eulerAnglesOf(const Mat4& rotation);

inline Vec3 transformPoint(const Mat4& matrix, const Vec3& point) {
    return matrix * Vec4(point, 1);
}

inline Vec3 transformDirection(const Mat4& matrix, const Vec3& direction) {
    return matrix * Vec4(direction, 0);
}

/// The channels, from 0 to 1, of a colour written 0xRRGGBBAA.
Vec4 unpackColor(std::uint32_t rgba);

}  // namespace scene3d

#pragma once

#include <optional>

#include "platform/scene3d/graph/Math.h"

namespace runtime {
class Json;
}

namespace scene3d {

/// A number drawn evenly between two bounds; with equal bounds, a constant.
struct NumberSampler {
    enum Kind { CONSTANT = 1, RANDOM = 7 };

    static NumberSampler constant(double value) { return {value, value}; }
    /// Nothing for an "id" that is neither kind.
    static std::optional<NumberSampler> fromJson(const runtime::Json& json);
    runtime::Json toJson() const;

    double draw() const;
    bool operator==(const NumberSampler&) const = default;

    double min = 0;
    double max = 0;
};

/// A colour drawn on the line between two.
struct ColorSampler {
    enum Kind { CONSTANT = 2, RANDOM = 6 };

    /// Any "id" but that of the random kind gives the constant "color".
    static ColorSampler fromJson(const runtime::Json& json);
    /// Reads "minColor" and "maxColor", whatever the kind.
    static ColorSampler betweenBoundsOf(const runtime::Json& json);
    runtime::Json toJson() const;

    Vec3 draw() const;
    bool operator==(const ColorSampler&) const = default;

    Vec3 min{1};
    Vec3 max{1};
};

/// Where particles are born. The axis of a cylinder and of a cone is y, upwards from the origin.
struct EmitterShape {
    enum Kind { CYLINDER = 1, CONE, SPHERE, POINT };

    struct Birth {
        Vec3 position;
        /// The way that the shape itself sends a particle from there.
        Vec3 direction;
    };

    /// An unknown "id" gives a point.
    static EmitterShape fromJson(const runtime::Json& json);
    runtime::Json toJson() const;

    Birth draw() const;
    bool operator==(const EmitterShape&) const = default;

    Kind kind = POINT;
    double radius = 0;
    /// Nothing is born nearer to the centre or the axis.
    double innerRadius = 0;
    double height = 0;
    /// How far a cone's side leans outwards.
    double angle = 0;
};

/// Of length 1, all directions being equally likely.
Vec3 randomDirection();

}  // namespace scene3d

#pragma once

#include <string>

#include "platform/scene3d/particles/samplers.h"

namespace scene3d {

class Properties;

/// The values that a particle's vertices carry besides its corner and its centre.
struct ParticleFormat {
    enum : unsigned { COLOR = 1, SIZE = 2, TIME = 4, VELOCITY = 8, ROTATION = 16, SPRITE_INDEX = 64 };
    /// The shader's input slots, which is also the order within a vertex.
    enum Slot { CORNER_SLOT, CENTRE_SLOT, SIZE_SLOT, COLOR_SLOT, TIME_SLOT, VELOCITY_SLOT, ROTATION_SLOT, SPRITE_SLOT };
};

/// Changes how a system's particles look: by a value drawn at their birth, or by a ramp over their life.
struct ParticleModifier {
    enum class Kind {
        StartColor,
        StartSize,
        StartRotation,
        StartSprite,
        ColorOverTime,
        SizeOverTime,
        ColorBySpeed,
        SizeBySpeed,
    };

    /// Nothing for an unknown "kind".
    static std::optional<ParticleModifier> fromJson(const runtime::Json& json);
    runtime::Json toJson() const;

    /// "startColor", "sizeOverTime" and so on. A ramp publishes its properties under this name.
    static std::string nameOf(Kind kind);
    bool isRamp() const { return kind >= Kind::ColorOverTime; }
    bool isColor() const {
        return kind == Kind::StartColor || kind == Kind::ColorOverTime || kind == Kind::ColorBySpeed;
    }
    unsigned formatFlags() const;

    /// Sets the properties that the shader needs for this modifier, or removes them again.
    void publish(Properties& properties) const;
    void withdraw(Properties& properties) const;

    bool operator==(const ParticleModifier&) const = default;

    Kind kind = Kind::StartColor;
    /// Whichever suits the kind. A ramp runs from the sampler's `min` to its `max`, between two times.
    NumberSampler number;
    ColorSampler color;
    double lowerBound = 0;
    double upperBound = 1;
    /// The cells of a sprite sheet.
    int rows = 1;
    int columns = 1;
};

}  // namespace scene3d

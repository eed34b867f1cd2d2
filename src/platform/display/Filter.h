#pragma once

#include <array>
#include <cstdint>

#include "platform/core/core.h"

namespace display {

class Layer;
class Renderer;

/// Changes the look of a display object as a whole. The result is cached until the object's content changes, so a
/// filtered object moves, fades and pulses for free. One filter may serve several objects.
class Filter : public virtual Object {
public:
    /// How far the result reaches beyond the object, in stage points.
    virtual double padding() const { return 0; }
    /// Turns the layer's picture into the filtered one.
    virtual void apply(Renderer& renderer, Layer& layer, double pixelsPerPoint) const = 0;
    /// Tells apart the settings that a cached result was made with.
    virtual std::uint64_t signature() const = 0;
};

/// A blurred, single-coloured copy of the object's shape behind it. `blur` is the spread in stage points.
class GlowFilter final : public Filter {
public:
    explicit GlowFilter(std::uint32_t color, double alpha = 1, double blur = 1)
        : color_(color), alpha_(alpha), blur_(blur) {}

    double padding() const override;
    void apply(Renderer& renderer, Layer& layer, double pixelsPerPoint) const override;
    std::uint64_t signature() const override;

private:
    std::uint32_t color_;
    double alpha_;
    double blur_;
};

/// Mixes the colour channels. Adjustments add up, in the order in which they are made.
class ColorMatrixFilter final : public Filter {
public:
    /// -1 is grey, 0 unchanged, and above 0 more colourful.
    void adjustSaturation(double amount);
    /// Turns the hue by a number of half turns.
    void adjustHue(double halfTurns);

    void apply(Renderer& renderer, Layer& layer, double pixelsPerPoint) const override;
    std::uint64_t signature() const override;

private:
    using Rows = std::array<std::array<double, 3>, 3>;

    void append(const Rows& next);

    Rows rows_{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

}  // namespace display

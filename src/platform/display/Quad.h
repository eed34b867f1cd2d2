#pragma once

#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace display {

inline constexpr std::uint32_t WHITE = 0xFFFFFF;

/// A rectangle of one colour (0xRRGGBB).
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = WHITE) : size_{width, height}, color_(color) {}

    /// On an image, the tint that its texture is multiplied by.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color) { color_ = color; }

    /// These scale the quad; one without extent takes the value as its unscaled size.
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setUnscaledSize(double width, double height) { size_ = {width, height}; }

    Rect localBounds() const override { return {0, 0, size_.x, size_.y}; }
    void paint(Painter& painter) override;

private:
    Point size_;
    std::uint32_t color_;
};

}  // namespace display

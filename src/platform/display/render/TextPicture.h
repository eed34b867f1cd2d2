#pragma once

#include "platform/display/TextLayout.h"
#include "platform/display/render/RasterScale.h"

namespace display {

class Painter;
class TexturePage;

/// The pixels of a text with its shadow or glow, kept for as long as the scale that it shows at allows.
class TextPicture {
public:
    void paint(const Painter& painter, const TextLayout& layout, const TextEffect& effect, double boxWidth);

private:
    void rasterize(const TextLayout& layout, const TextEffect& effect, double boxWidth);

    RasterScale scaleChoice_;
    double scale_ = 0;
    Point origin_;
    Ref<TexturePage> page_;
};

}  // namespace display

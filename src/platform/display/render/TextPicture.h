#pragma once

#include "platform/display/TextLayout.h"
#include "platform/display/render/RasterScale.h"

namespace display {

class Painter;
class TexturePage;

/// The pixels of a text with its shadow or glow, kept for as long as the scale that it shows at allows. A text too
/// large for one picture at that scale gets a picture of the part that is shown, made again when another part shows.
class TextPicture {
public:
    void paint(const Painter& painter, const TextLayout& layout, const TextEffect& effect, double boxWidth);

private:
    void rasterize(const TextLayout& layout, const TextEffect& effect, double boxWidth);

    RasterScale scaleChoice_;
    double scale_ = 0;
    /// The part of the whole picture at `scale_` that the page holds, in its pixels.
    Rect window_;
    Ref<TexturePage> page_;
};

}  // namespace display

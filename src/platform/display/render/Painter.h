#pragma once

#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/render/DrawList.h"

namespace display {

class Texture;

/// What a display object paints with: a draw list, and the placement, alpha, blend mode and clip that the object has
/// inherited. It is a small value; a nested state is a copy.
class Painter {
public:
    /// `matrix` leads to the list's pixels, in which `clip` is given.
    Painter(DrawList& list, const Matrix& matrix, const Rect& clip, double pixelsPerPoint)
        : list_(&list), matrix_(matrix), clip_(clip), pixelsPerPoint_(pixelsPerPoint) {}

    /// Paints a child with its own placement, alpha, blend mode, clip, mask and filter.
    void paint(DisplayObject& object) const;

    /// A painter for coordinates that `matrix` leads from.
    Painter within(const Matrix& matrix, double alpha = 1) const;
    void clipTo(const Rect& rect) { clip_ = clip_.intersection(matrix_.map(rect)); }
    /// Whether any of the rectangle lies within the clip.
    bool shows(const Rect& rect) const { return matrix_.map(rect).intersects(clip_); }
    /// The clip in the present coordinates: the smallest upright rectangle around what it lets through.
    Rect clipArea() const { return matrix_.inverted().map(clip_); }
    /// Pixels to a unit of the present coordinates.
    double pixelScale() const { return matrix_.largestScale(); }

    void fill(const Rect& rect, std::uint32_t color) const;
    /// Stretches a whole texture, or the part `source` (in its points), over `target`.
    void drawTexture(const Texture& texture, const Rect& target, std::uint32_t color) const;
    void drawTexture(const Texture& texture, const Rect& source, const Rect& target, std::uint32_t color) const;
    /// Draws a picture that was rasterised at `scale` pixels to the unit, with its corner `origin` of those pixels
    /// from the coordinates' origin. At its own scale it lands on whole pixels, and so stays sharp.
    void drawRaster(TexturePage& page, Point origin, double scale) const;

private:
    void paintThroughLayer(DisplayObject& object);
    void recordMask(DisplayObject& object, Layer& layer, double scale) const;
    void addQuad(TexturePage* page, const Rect& coordinates, const Rect& target, std::uint32_t color) const;
    DrawList::State stateFor(TexturePage* page, const Rect& coordinates, const Rect& target) const;

    DrawList* list_;
    Matrix matrix_;
    Rect clip_;
    double pixelsPerPoint_;
    double alpha_ = 1;
    BlendMode blendMode_ = BlendMode::Normal;
};

}  // namespace display

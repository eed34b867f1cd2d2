/*
 * Keeps the picture of a filtered or masked object between frames. Once the lists are filled,
 * finish hashes them with the scale and the filter, and only a new hash changes the area and
 * revises the page. When the page is about to be drawn, prepare compares revisions and renders
 * content, filter and mask, in that order, if the picture is stale or lost.
 */
#include "platform/display/render/Layer.h"

#include "platform/core/numbers.h"
#include "platform/display/Filter.h"
#include "platform/display/render/Renderer.h"

namespace display {

namespace {

constexpr double MAX_SIDE = 4096;

/// With a transparent pixel all round, which smooths the edge when the picture is drawn turned or scaled.
Rect wholePixelsAround(const Rect& rect) {
    // A span from 2.3 to 5.5 becomes 1 to 7, a width of 6: it is rounded outwards to 2 and 6, then
    // widened by one pixel on each side.
    const double left = std::floor(rect.x) - 1;
    const double top = std::floor(rect.y) - 1;
    return {left, top, std::min(std::ceil(rect.right()) + 1 - left, MAX_SIDE),
            std::min(std::ceil(rect.bottom()) + 1 - top, MAX_SIDE)};
}

}  // namespace

Layer::Layer() = default;
Layer::~Layer() = default;

void Layer::finish(Filter* filter, bool masked, double pixelsPerPoint) {
    std::uint64_t signature = hashInto(content.signature(), pixelsPerPoint);
    signature = hashInto(signature, masked ? mask.signature() : 0);
    signature = hashInto(signature, filter ? filter->signature() : 0);
    // Stored before the early return, because a lost texture can make render run again under an
    // unchanged signature.
    filter_ = filter;
    if (std::exchange(signature_, signature) == signature) return;

    masked_ = masked;
    pixelsPerPoint_ = pixelsPerPoint;
    const double padding = filter ? filter->padding() * pixelsPerPoint : 0;
    area_ = wholePixelsAround(masked ? mask.bounds() : content.bounds().inflated(padding, padding));
    revise(numbers::toInt32(area_.width), numbers::toInt32(area_.height));
}

gpu::Texture* Layer::prepare(Renderer& renderer) {
    // The revision is compared first: picture() dereferences a texture that exists only after the
    // first render.
    if (renderedRevision_ != revision() || !picture().isValid()) {
        render(renderer);
        renderedRevision_ = revision();
    }
    return &picture();
}

void Layer::render(Renderer& renderer) {
    renderer.drawToTexture(content, area_, textureAt(renderer, 0));
    if (filter_) filter_->apply(renderer, *this, pixelsPerPoint_);
    if (!masked_) return;

    // The filter is done with the spares by now, so the first can hold the mask. The pass
    // multiplies the picture by the mask's alpha: 0.8 under 0.5 leaves 0.4.
    gpu::Texture& maskPicture = spare(renderer, 0);
    renderer.drawToTexture(mask, area_, maskPicture);
    renderer.runPass({.source = maskPicture,
                      .target = picture(),
                      .sourceFactor = gpu::BlendFactor::Zero,
                      .targetFactor = gpu::BlendFactor::SourceAlpha});
}

gpu::Texture& Layer::textureAt(Renderer& renderer, int index) {
    Ref<gpu::Texture>& texture = textures_.at(index);
    const bool fits = texture && texture->isValid() && texture->width() == width() && texture->height() == height();
    if (!fits) texture = renderer.context().createTexture(width(), height());
    return *texture;
}

}  // namespace display

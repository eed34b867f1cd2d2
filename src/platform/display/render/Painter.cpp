/*
 * Turns a tree of display objects into quads in a draw list, without touching the GPU. Each object
 * gets a copy of the painter with its own matrix, alpha, blend mode and clip worked in, and the
 * fill and draw methods all end in addQuad, which culls, tints and places the quad. An object with
 * a mask or filter is recorded into the lists of its own layer instead, and the layer's page is
 * then added here as a single quad. The exception is a plain rectangular mask, which becomes a
 * clip.
 */
#include "platform/display/render/Painter.h"

#include "platform/core/numbers.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/render/Layer.h"

namespace display {

namespace {

constexpr Rect EVERYWHERE{-1e6, -1e6, 2e6, 2e6};
constexpr Rect WHOLE_PAGE{0, 0, 1, 1};
/// Smoothing alone starts to skip texels when more than this many fall on one pixel.
constexpr double MAX_TEXELS_PER_PIXEL = 2.5;

Matrix scaling(double factor) {
    return {.a = factor, .d = factor};
}

bool isUpright(const Matrix& matrix) {
    return matrix.b == 0 && matrix.c == 0;
}

/// The rectangle that lies in `to` as `part` lies in `from`.
Rect remap(const Rect& part, const Rect& from, const Rect& to) {
    const double scaleX = to.width / from.width;
    const double scaleY = to.height / from.height;
    return {to.x + (part.x - from.x) * scaleX, to.y + (part.y - from.y) * scaleY, part.width * scaleX,
            part.height * scaleY};
}

// At alpha 0.5 white gives 128 in all four channels, from 127.5 + 0.5. An additive quad gets alpha
// 0 instead, so that blending by one minus the source alpha keeps the whole target and adds the
// colour to it.
std::array<std::uint8_t, 4> premultiplied(std::uint32_t color, double alpha, bool additive) {
    // Adding a half before cutting towards zero is how channels have always been rounded; it is kept to the bit.
    const auto scaled = [alpha](std::uint32_t channel) {
        return static_cast<std::uint8_t>(numbers::toUint32(channel * alpha + 0.5));
    };
    return {scaled(color >> 16 & 0xFF), scaled(color >> 8 & 0xFF), scaled(color & 0xFF), scaled(additive ? 0 : 0xFF)};
}

// Comparing squares avoids a square root. For 300 texels on 100 units the limit is 250 at one
// pixel per unit, so they are minified; at two pixels per unit it is 500, and they are not.
bool isMinified(double texels, double units, double squaredPixelsPerUnit) {
    const double limit = units * MAX_TEXELS_PER_PIXEL;
    return texels * texels > limit * limit * squaredPixelsPerUnit;
}

}  // namespace

void Painter::paint(DisplayObject& object) const {
    // A mask is not painted in its own right; recordMask reaches it by calling its paint method
    // directly, past this test. A matrix without an inverse would flatten the object to nothing
    // and leave clipArea without an answer.
    if (!object.visible() || object.alpha() == 0 || object.isMask() || !object.matrix().isInvertible()) return;

    Painter inner = within(object.matrix(), object.alpha());
    if (object.blendMode() != BlendMode::Inherit) inner.blendMode_ = object.blendMode();
    // The clip rectangle is in the object's own coordinates, so it can be applied only once the
    // inner matrix is in place.
    if (object.clipRect()) inner.clipTo(*object.clipRect());
    if (inner.clip_.isEmpty()) return;

    if (object.mask() || object.filter()) return inner.paintThroughLayer(object);
    object.paint(inner);
}

Painter Painter::within(const Matrix& matrix, double alpha) const {
    Painter inner = *this;
    // The child's matrix acts first and the inherited one after it. Alphas multiply: 0.5 inside
    // 0.5 gives 0.25.
    inner.matrix_ = matrix.then(matrix_);
    inner.alpha_ *= alpha;
    return inner;
}

void Painter::paintThroughLayer(DisplayObject& object) {
    if (!object.layer_) object.layer_ = make<Layer>();
    Layer& layer = *object.layer_;
    const double scale = layer.scale.choose(pixelScale());

    const bool masked = object.mask();
    if (masked) {
        // The mask is recorded before the content because its bounds clip the content, and an
        // empty mask means that there is nothing to show.
        recordMask(object, layer, scale);
        if (layer.mask.isEmpty()) return;
        // Such a mask needs no layer picture. The placement must be upright, because a clip is an
        // upright rectangle and would let too much through around a turned mask. The bounds are in
        // layer pixels, hence the division by the scale.
        if (!object.filter() && layer.mask.isPlainRectangle() && isUpright(matrix_)) {
            clipTo(scaling(1 / scale).map(layer.mask.bounds()));
            return object.paint(*this);
        }
    }

    layer.content.clear();
    // This painter starts with full alpha, normal blending and no outer clip. The inherited ones
    // are applied when the layer is drawn, so overlapping children fade as one picture, and moving
    // the object under a clip does not change what is recorded.
    Painter content(layer.content, scaling(scale), masked ? layer.mask.bounds() : EVERYWHERE, pixelsPerPoint_);
    object.paint(content);
    if (layer.content.isEmpty()) return;
    // Must come before drawRaster, which needs the area and page size that are settled here.
    layer.finish(object.filter(), masked, pixelsPerPoint_);
    drawRaster(layer, layer.area().topLeft(), scale);
}

/// The mask's own alpha and visibility do not count: only its shape and its textures do.
void Painter::recordMask(DisplayObject& object, Layer& layer, double scale) const {
    layer.mask.clear();
    // Leads the mask into the same pixel plane as the content, so that their bounds can be
    // compared and their pictures laid over each other.
    Painter shape(layer.mask, object.maskMatrix().then(scaling(scale)), EVERYWHERE, pixelsPerPoint_);
    object.mask()->paint(shape);
}

void Painter::fill(const Rect& rect, std::uint32_t color) const {
    addQuad(nullptr, {}, rect, color);
}

void Painter::drawTexture(const Texture& texture, const Rect& target, std::uint32_t color) const {
    if (texture.isDisposed()) return;
    const Rect whole{0, 0, texture.width(), texture.height()};
    // Only the part with pixels is drawn. If a 10 by 10 texture has its content at 2, 2 with size
    // 6 by 6, a target of 20 by 20 at the origin receives it at 4, 4 with size 12 by 12.
    const bool trimmed = texture.content() != whole;
    addQuad(&texture.page(), texture.coordinates(), trimmed ? remap(texture.content(), whole, target) : target, color);
}

void Painter::drawTexture(const Texture& texture, const Rect& source, const Rect& target, std::uint32_t color) const {
    const Rect shown = source.intersection(texture.content());
    if (texture.isDisposed() || shown.isEmpty()) return;
    // The visible part is mapped twice: from the content to the page for the texture coordinates,
    // and from the source to the target for the position.
    addQuad(&texture.page(), remap(shown, texture.content(), texture.coordinates()), remap(shown, source, target),
            color);
}

void Painter::drawRaster(TexturePage& page, Point origin, double scale) const {
    Painter pixels = within(scaling(1 / scale));
    Matrix& matrix = pixels.matrix_;
    // Within the tolerance of scale 1 the matrix becomes a pure shift by whole pixels, 10.4
    // becoming 10, so that texels meet pixels exactly. Mirrored or scaled pictures keep their
    // matrix.
    if (isUpright(matrix) && RasterScale::isSame(matrix.a, 1) && RasterScale::isSame(matrix.d, 1)) {
        matrix = {.tx = std::round(matrix.tx), .ty = std::round(matrix.ty)};
    }
    pixels.addQuad(&page, WHOLE_PAGE, {origin.x, origin.y, 1.0 * page.width(), 1.0 * page.height()}, WHITE);
}

void Painter::addQuad(TexturePage* page, const Rect& coordinates, const Rect& target, std::uint32_t color) const {
    const Rect bounds = matrix_.map(target);
    // Also true of a quad whose size or place is not a number.
    if (bounds.isEmpty() || !bounds.intersects(clip_)) return;

    const auto tint = premultiplied(color, alpha_, blendMode_ == BlendMode::Add);
    const auto corner = [&](double x, double y, double u, double v) {
        const Point position = matrix_.map(Point{x, y});
        return Vertex{static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(u),
                      static_cast<float>(v), tint};
    };
    // The corners follow the order that QuadVertices prescribes. The bounds are cut to the clip,
    // so that hidden parts of a quad do not count as overlaps and prevent batching.
    list_->add(stateFor(page, coordinates, target),
               {corner(target.x, target.y, coordinates.x, coordinates.y),
                corner(target.right(), target.y, coordinates.right(), coordinates.y),
                corner(target.x, target.bottom(), coordinates.x, coordinates.bottom()),
                corner(target.right(), target.bottom(), coordinates.right(), coordinates.bottom())},
               bounds.intersection(clip_));
}

DrawList::State Painter::stateFor(TexturePage* page, const Rect& coordinates, const Rect& target) const {
    DrawList::State state{.page = page, .clip = clip_};
    if (blendMode_ == BlendMode::Screen) state.blending = DrawList::Blending::Screen;
    if (!page) return state;

    if (page->isOpaque() && alpha_ == 1 && blendMode_ == BlendMode::Normal) state.blending = DrawList::Blending::Opaque;
    const Matrix& m = matrix_;
    // The sums are the squared pixel lengths of a horizontal and a vertical unit, so turning the
    // quad does not matter. Both directions must be minified for the state to say so.
    state.minified = isMinified(coordinates.width * page->width(), target.width, m.a * m.a + m.b * m.b) &&
                     isMinified(coordinates.height * page->height(), target.height, m.c * m.c + m.d * m.d);
    return state;
}

}  // namespace display

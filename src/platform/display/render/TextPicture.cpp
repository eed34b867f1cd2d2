#include "platform/display/render/TextPicture.h"

#include "platform/core/numbers.h"
#include "platform/display/render/Painter.h"
#include "platform/display/render/TexturePage.h"

namespace display {

namespace {

constexpr double MAX_SIDE = 4096;
/// In ems: how far slanted letters, accents and descenders may reach out of their line.
constexpr double OVERHANG = 0.25;
/// Two box blurs in a row make a soft falloff; each takes this share of the effect's `blur` as its radius.
constexpr int BLUR_PASSES = 2;
constexpr double BLUR_RADIUS_SHARE = 0.25;
/// A picture of a part of its text reaches this share of the shown part's size beyond it on each side, so that a
/// text scrolled a little does not need a new one.
constexpr double WINDOW_MARGIN_SHARE = 0.25;

/// Averages `count` values that lie `stride` apart over a sliding window.
void blurRun(std::uint8_t* values, int count, std::ptrdiff_t stride, int radius, std::vector<int>& sums) {
    sums.resize(count + 1);
    int* before = sums.data();
    for (int i = 0; i < count; ++i) before[i + 1] = before[i] + values[i * stride];
    for (int i = 0; i < count; ++i) {
        values[i * stride] =
            (before[std::min(i + radius + 1, count)] - before[std::max(i - radius, 0)]) / (2 * radius + 1);
    }
}

Coverage blurred(Coverage coverage, int radius) {
    std::vector<int> sums;
    std::uint8_t* values = coverage.values.data();
    const std::ptrdiff_t width = coverage.width;
    for (int pass = 0; pass < BLUR_PASSES; ++pass) {
        for (int y = 0; y < coverage.height; ++y) blurRun(values + y * width, coverage.width, 1, radius, sums);
        for (int x = 0; x < coverage.width; ++x) blurRun(values + x, coverage.height, width, radius, sums);
    }
    return coverage;
}

/// Glyphs whose ink cannot reach the area are not rasterised, so that the cost follows the part of a text drawn.
Coverage coverageOf(const TextLayout& layout, double boxWidth, double scale, const Rect& area) {
    Coverage coverage{numbers::toInt32(area.width), numbers::toInt32(area.height), {}};
    coverage.values.resize(static_cast<std::size_t>(coverage.width) * coverage.height);
    const double em = layout.format.size * scale;
    // A pixel more on each side for the smoothing of the edges.
    const Rect reach = Matrix{.a = em, .d = em}.map(layout.font->inkReach()).inflated(1, 1);
    const Rect target{0, 0, 1.0 * coverage.width, 1.0 * coverage.height};
    double top = -area.y;
    for (const TextLayout::Line& line : layout.lines) {
        // A baseline on a pixel's edge keeps the feet of the letters crisp.
        Point pen{layout.indentOf(line, boxWidth) * scale - area.x, std::round(top + TextLayout::ASCENT * em)};
        for (const Glyph& glyph : line.glyphs) {
            const Point origin = pen + glyph.offset * em;
            if (Matrix{.tx = origin.x, .ty = origin.y}.map(reach).intersects(target)) {
                layout.font->rasterize(glyph.index, em, origin, coverage);
            }
            pen.x += glyph.advance * em;
        }
        top += TextLayout::LINE_HEIGHT * em;
    }
    return coverage;
}

/// Lays one colour, as strongly as `gain` times the coverage, over the picture.
void layOver(gpu::Bitmap& picture, const Coverage& coverage, std::uint32_t color, double gain, double maxAlpha) {
    std::uint8_t* rgba = picture.data();
    for (const std::uint8_t value : coverage.values) {
        if (value != 0) {
            const double alpha = std::min(value * gain / 0xFF, 1.0) * maxAlpha;
            const double total = alpha + rgba[3] * (1 - alpha) / 0xFF;
            for (int channel = 0; channel < 3; ++channel) {
                const int wanted = static_cast<int>(color >> (16 - 8 * channel) & 0xFF);
                const double mixed = rgba[channel] + (wanted - rgba[channel]) * alpha / total;
                rgba[channel] = static_cast<std::uint8_t>(numbers::toUint32(numbers::round(mixed)));
            }
            rgba[3] = static_cast<std::uint8_t>(numbers::toUint32(numbers::round(total * 0xFF)));
        }
        rgba += gpu::Bitmap::CHANNELS;
    }
}

/// The lines' extent in points, with room for what reaches out of them.
Rect inkBounds(const TextLayout& layout, double boxWidth) {
    double left = boxWidth;
    double right = 0;
    for (const TextLayout::Line& line : layout.lines) {
        left = std::min(left, layout.indentOf(line, boxWidth));
        right = std::max(right, layout.indentOf(line, boxWidth) + line.width);
    }
    const double overhang = layout.format.size * OVERHANG;
    return Rect::fromEdges(left, 0, right, layout.size.y).inflated(overhang, overhang);
}

Point shadeShift(const TextEffect& effect, double scale) {
    const double angle = effect.angle * numbers::PI / 180;
    return Point{std::cos(angle), std::sin(angle)} * (effect.distance * scale);
}

int blurRadius(const TextEffect& effect, double scale) {
    return numbers::toInt32(numbers::round(effect.blur * BLUR_RADIUS_SHARE * scale));
}

Rect onWholePixels(const Rect& rect) {
    return Rect::fromEdges(std::floor(rect.x), std::floor(rect.y), std::ceil(rect.right()), std::ceil(rect.bottom()));
}

/// The whole picture at that scale in its pixels, on whole pixels: the letters with their shadow or glow.
Rect wholePicture(const TextLayout& layout, const TextEffect& effect, double boxWidth, double scale) {
    const Point shift = shadeShift(effect, scale);
    const int spread = blurRadius(effect, scale) * BLUR_PASSES;
    const Rect ink = Matrix{.a = scale, .d = scale}.map(inkBounds(layout, boxWidth));
    const Rect shade = Matrix{.tx = shift.x, .ty = shift.y}.map(ink).inflated(spread, spread);
    return onWholePixels(ink.united(shade));
}

bool covers(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

/// What a picture can hold of the part of the whole picture that the clip lets through: its upper left.
Rect shownPart(const Painter& painter, const Rect& whole, double scale) {
    const Rect shown = onWholePixels(Matrix{.a = scale, .d = scale}.map(painter.clipArea())).intersection(whole);
    return {shown.x, shown.y, std::min(shown.width, MAX_SIDE), std::min(shown.height, MAX_SIDE)};
}

/// The shown part with a margin, as far as the whole picture and the largest side let it reach. The margin takes
/// in the blur of the shadow, so that what shows of it is as in a whole picture.
Rect windowAround(const Rect& shown, const Rect& whole, int spread) {
    const auto margin = [spread](double side) {
        return std::floor(std::min(side * WINDOW_MARGIN_SHARE + spread, (MAX_SIDE - side) / 2));
    };
    return shown.inflated(margin(shown.width), margin(shown.height)).intersection(whole);
}

}  // namespace

void TextPicture::paint(const Painter& painter, const TextLayout& layout, const TextEffect& effect, double boxWidth) {
    if (!(layout.size.x > 0 && painter.pixelScale() > 0)) return;
    const Rect ink = inkBounds(layout, boxWidth);
    const double reach = effect.distance + effect.blur;
    if (!painter.shows(ink.inflated(reach, reach))) return;

    const double largestScale = MAX_SIDE / (std::max(ink.width, ink.height) + 2 * reach);
    const double scale = scaleChoice_.choose(painter.pixelScale());
    const bool fits = scale <= largestScale;
    const Rect whole = wholePicture(layout, effect, boxWidth, scale);
    const Rect shown = fits ? whole : shownPart(painter, whole, scale);
    if (shown.isEmpty()) return;

    if (scale != scale_ || !covers(window_, shown)) {
        scale_ = scale;
        window_ = fits ? whole : windowAround(shown, whole, blurRadius(effect, scale) * BLUR_PASSES);
        rasterize(layout, effect, boxWidth);
    }
    painter.drawRaster(*page_, window_.topLeft(), scale_);
}

void TextPicture::rasterize(const TextLayout& layout, const TextEffect& effect, double boxWidth) {
    const Coverage letters = coverageOf(layout, boxWidth, scale_, window_);
    gpu::Bitmap picture(letters.width, letters.height);
    if (effect.alpha > 0 && effect.strength > 0) {
        const Point shift = shadeShift(effect, scale_);
        const Rect shifted{window_.x - shift.x, window_.y - shift.y, window_.width, window_.height};
        layOver(picture, blurred(coverageOf(layout, boxWidth, scale_, shifted), blurRadius(effect, scale_)),
                effect.color, effect.strength, effect.alpha);
    }
    layOver(picture, letters, layout.format.color, 1, 1);
    page_ = make<StoredPage>(std::move(picture));
}

}  // namespace display

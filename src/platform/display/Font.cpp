/*
 * Keeps a table of typefaces by name and turns text into pixel coverage in two steps. `shape` has
 * HarfBuzz choose and place glyphs in ems, and `rasterize` has FreeType fill their outlines at a
 * given size into the caller's `Coverage`. The glyph numbers mean something only to the font that
 * shaped them, so both steps must use the same one. Both libraries read the one copy of the font
 * file that `Face` owns.
 */
#include "platform/display/Font.h"

#include <ft2build.h>
#include <hb.h>

#include <algorithm>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/core/numbers.h"

namespace display {

namespace {

/// FreeType counts in 64ths of a pixel.
constexpr double SUBPIXELS = 64;

// `find` falls back on the first entry, so the order of this map matters.
OrderedMap<std::string, Ref<Font>> fonts;
const core::OnReset forgetFonts([] { fonts.clear(); });

// Made at first use and not released, since a face that is still alive needs the library for its
// `FT_Done_Face`.
FT_Library freeType() {
    static FT_Library library = nullptr;
    if (!library) FT_Init_FreeType(&library);
    return library;
}

/// Adds runs of one row to a `Coverage`. The outline was turned upside down, so FreeType's rows are ours.
void addSpans(int y, int count, const FT_Span* spans, void* user) {
    auto& target = *static_cast<Coverage*>(user);
    for (const FT_Span& span : std::span(spans, count)) {
        std::uint8_t* value = target.values.data() + static_cast<std::ptrdiff_t>(y) * target.width + span.x;
        // Adding lets glyphs that overlap or touch build up, and the cap keeps the byte from
        // wrapping: 200 and 100 give 255, not 44.
        for (int i = 0; i < span.len; ++i) value[i] = std::min(0xFF, value[i] + span.coverage);
    }
}

/// An outline point in subpixels, to the nearest, halves away from zero on both sides of the origin, as glyphs have
/// always been drawn (halves up would move the points left of the origin).
FT_Pos toSubpixels(double position) {
    const double nearest = position < 0 ? -numbers::round(-position * SUBPIXELS) : numbers::round(position * SUBPIXELS);
    return numbers::toInt32(nearest);
}

}  // namespace

/// The font file as the shaper and the rasteriser see it.
struct Font::Face {
    explicit Face(std::string file) : bytes(std::move(file)) {
        // Neither library copies the bytes, so `bytes` must stay unchanged and in place while the
        // face lives. If FreeType rejects them, `outlines` stays null, which is what `embed`
        // tests.
        FT_New_Memory_Face(freeType(), reinterpret_cast<const FT_Byte*>(bytes.data()), std::ssize(bytes), 0, &outlines);
        hb_blob_t* blob = hb_blob_create(bytes.data(), bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        unitsPerEm = hb_face_get_upem(face);
        shaper = hb_font_create(face);
        // This gives up only our own references: the font keeps the face alive, and the face keeps
        // the blob.
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    ~Face() {
        hb_font_destroy(shaper);
        if (outlines) FT_Done_Face(outlines);
    }

    std::string bytes;
    FT_Face outlines = nullptr;
    hb_font_t* shaper = nullptr;
    double unitsPerEm = 1;
};

bool Font::embed(const std::string& name, std::string bytes) {
    const auto font = make<Font>(std::move(bytes));
    if (!font->face_->outlines) return false;
    fonts.set(name, font);
    return true;
}

Font* Font::find(const std::string& name) {
    if (const Ref<Font>* font = fonts.find(name)) return *font;
    return fonts.empty() ? nullptr : fonts.begin()->second.get();
}

Font::Font(std::string bytes) : face_(std::make_unique<Face>(std::move(bytes))) {}

Font::~Font() = default;

std::vector<Glyph> Font::shape(std::u32string_view text) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    // With UTF-32 input the cluster of a glyph is an index into `text`. A ligature covers several
    // code points, so there may be fewer glyphs than characters.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()), lists::count(text), 0, -1);
    // Every language of the game runs from left to right, and the line breaker relies on it.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    // Fills in the script and language, which shaping needs, and leaves the direction that is
    // already set.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(face_->shaper, buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    // A new HarfBuzz font is scaled to its units per em, so dividing by them gives ems: an advance
    // of 512 in a font of 1024 units is 0.5. Its y axis points up and ours down, hence the minus
    // in the offset.
    const double em = face_->unitsPerEm;
    std::vector<Glyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({.index = infos[i].codepoint,
                          .cluster = static_cast<int>(infos[i].cluster),
                          .advance = positions[i].x_advance / em,
                          .offset = {positions[i].x_offset / em, -positions[i].y_offset / em}});
    }
    return glyphs;
}

// Glyph 0 is the one a font shows for a missing character. Empty text has no glyphs and counts as
// drawn.
bool Font::draws(std::u32string_view text) const {
    const std::vector<Glyph> glyphs = shape(text);
    return std::none_of(glyphs.begin(), glyphs.end(), [](const Glyph& glyph) { return glyph.index == 0; });
}

// The font's own box has y upwards, so its top becomes the negative edge: with 1000 units to the
// em, a `yMax` of 800 and a `yMin` of -200 give a top of -0.8 and a bottom of 0.2.
Rect Font::inkReach() const {
    const FT_BBox& box = face_->outlines->bbox;
    const double em = face_->unitsPerEm;
    return Rect::fromEdges(box.xMin / em, -box.yMax / em, box.xMax / em, -box.yMin / em);
}

void Font::rasterize(unsigned glyph, double size, Point origin, Coverage& target) const {
    // Unscaled loading gives the points in font units without hinting, so that the size and a
    // fractional origin can be applied below. A glyph that fails to load adds nothing.
    if (FT_Load_Glyph(face_->outlines, glyph, FT_LOAD_NO_SCALE) != 0) return;
    FT_Outline& outline = face_->outlines->glyph->outline;
    const double scale = size / face_->unitsPerEm;
    // Overwrites the points in FreeType's own glyph slot, which the next load fills anew. At size
    // 20 with 1000 units to the em, a point 500 units up from an origin at y 30 lands at 30 - 10 =
    // 20 pixels, or 1280 subpixels.
    for (FT_Vector& point : std::span(outline.points, outline.n_points)) {
        point.x = toSubpixels(origin.x + static_cast<double>(point.x) * scale);
        point.y = toSubpixels(origin.y - static_cast<double>(point.y) * scale);
    }

    FT_Raster_Params parameters{};
    // Direct mode sends the spans to `addSpans` instead of a bitmap. That function checks no
    // bounds, so it relies on the clip box, which is in whole pixels, and on `values` holding
    // width times height bytes.
    parameters.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    parameters.gray_spans = addSpans;
    parameters.user = &target;
    parameters.clip_box = {0, 0, target.width, target.height};
    FT_Outline_Render(freeType(), &outline, &parameters);
}

}  // namespace display

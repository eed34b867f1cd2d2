#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/display/Geometry.h"

namespace display {

/// How much of each pixel is covered, from 0 to 255.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;
};

/// A glyph of shaped text. Distances are in ems.
struct Glyph {
    unsigned index = 0;
    /// The position of its first code point in the text.
    int cluster = 0;
    double advance = 0;
    Point offset;
};

/// A typeface that text formats refer to by name.
class Font final : public virtual Object {
public:
    /// Makes a TrueType or OpenType file available under `name`. False if the bytes are no font.
    static bool embed(const std::string& name, std::string bytes);
    /// An unknown name gives the font that was embedded first; null while there is none.
    static Font* find(const std::string& name);

    explicit Font(std::string bytes);
    ~Font() override;

    std::vector<Glyph> shape(std::u32string_view text) const;
    /// Whether every character of `text` is drawn with a glyph of this font, and none as the box that stands in for a
    /// missing one. A space that the font lacks, such as the narrow no-break space, counts as drawn: it is drawn as
    /// the font's own space.
    bool draws(std::u32string_view text) const;
    /// Adds a glyph at `size` pixels to the em, with its origin on the baseline at `origin`.
    void rasterize(unsigned glyph, double size, Point origin, Coverage& target) const;
    /// The box, in ems around a glyph's origin with y downwards, that every glyph of the font keeps its ink in.
    Rect inkReach() const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace display

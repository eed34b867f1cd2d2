#pragma once

#include "platform/display/Font.h"
#include "platform/display/TextFormat.h"

namespace display {

/// A text shaped and broken into lines. Distances are in points, except within the glyphs.
struct TextLayout {
    /// Both in ems. The fonts' own line spacing is made for running text, and too loose for labels and buttons.
    static constexpr double LINE_HEIGHT = 1.2;
    static constexpr double ASCENT = 0.95;
    /// A text is laid out up to this code point. That is more than a screen of the game holds at the smallest size,
    /// and little enough to shape and draw within a frame: the rest of a longer text is left out.
    static constexpr std::size_t MAX_CODE_POINTS = 4096;

    struct Line {
        std::vector<Glyph> glyphs;
        double width = 0;
    };

    /// `limit` is the width to wrap at, the right margin included; NaN is none.
    TextLayout(std::string_view text, const TextFormat& format, double limit);

    /// Where a line begins in a box of that width.
    double indentOf(const Line& line, double boxWidth) const;

    TextFormat format;
    double limit;
    Ref<Font> font;
    /// At least one.
    std::vector<Line> lines;
    Point size;

private:
    void addParagraph(std::u32string_view paragraph);
    std::size_t endOfLine(std::span<const Glyph> glyphs, std::u32string_view paragraph) const;
    void addLine(std::span<const Glyph> glyphs);
};

}  // namespace display

/*
 * Breaks a text into lines of glyphs, all within the constructor. Each paragraph is shaped as a
 * whole, `endOfLine` decides how many glyphs the next line takes, and `addLine` adds up the
 * widths. Without a font there are no glyphs, but each paragraph still leaves an empty line that
 * counts towards the height.
 */
#include "platform/display/TextLayout.h"

namespace display {

namespace {

/// A text must fit the width that it was measured at, although layouts add and subtract paddings from that.
constexpr double FIT_SLACK = 0.01;

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& textFormat, double widthLimit)
    : format(textFormat), limit(widthLimit), font(Font::find(textFormat.font)) {
    const std::string_view laidOut = text::firstCodePoints(text, MAX_CODE_POINTS);
    // The pair is replaced first, or it would become two line breaks.
    const std::string unified = text::replaceAll(text::replaceAll(laidOut, "\r\n", "\n"), "\r", "\n");
    for (const std::string& paragraph : text::split(text::replaceAll(unified, "\t", " "), "\n")) {
        addParagraph(text::toCodePoints(paragraph));
    }
    if (size.x > 0) size.x += format.rightMargin;
    size.y = lists::count(lines) * LINE_HEIGHT * format.size;
}

double TextLayout::indentOf(const Line& line, double boxWidth) const {
    // A box of 100, a margin of 2 and a line of 58 leave 40, so centred text begins at 20. A line
    // that is too wide begins at 0.
    const double room = std::max(0.0, boxWidth - format.rightMargin - line.width);
    if (format.align == TextAlign::Left) return 0;
    return format.align == TextAlign::Center ? room / 2 : room;
}

void TextLayout::addParagraph(std::u32string_view paragraph) {
    const std::vector<Glyph> glyphs = font ? font->shape(paragraph) : std::vector<Glyph>();
    const auto isBlank = [&](const Glyph& glyph) { return paragraph[glyph.cluster] == ' '; };

    std::span rest(glyphs);
    do {
        std::span line = rest.first(endOfLine(rest, paragraph));
        // Advanced before the trimming below, which spares the last line: blanks at a paragraph's
        // end keep their width.
        rest = rest.subspan(line.size());
        while (!rest.empty() && !line.empty() && isBlank(line.back())) line = line.first(line.size() - 1);
        addLine(line);
    } while (!rest.empty());
}

/// The number of glyphs that go on the next line. Blanks at its end may stick out.
std::size_t TextLayout::endOfLine(std::span<const Glyph> glyphs, std::u32string_view paragraph) const {
    double width = format.rightMargin;
    std::size_t lastBreak = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const char32_t character = paragraph[glyphs[i].cluster];
        width += glyphs[i].advance * format.size;
        // At least one glyph is taken, so the loop in `addParagraph` ends; a NaN limit never
        // breaks. With glyphs 10 wide and a limit of 35, "ab cd" overflows at the c and returns 3.
        if (i > 0 && character != ' ' && width > limit + FIT_SLACK) return lastBreak > 0 ? lastBreak : i;

        // A hyphen that begins a word, as in "-5", is not a place to break.
        const bool hyphenInWord = character == '-' && i > lastBreak;
        if (character == ' ' || hyphenInWord) lastBreak = i + 1;
    }
    return glyphs.size();
}

void TextLayout::addLine(std::span<const Glyph> glyphs) {
    Line& line = lines.emplace_back();
    line.glyphs.assign(glyphs.begin(), glyphs.end());
    for (const Glyph& glyph : glyphs) line.width += glyph.advance * format.size;
    size.x = std::max(size.x, line.width);
}

}  // namespace display

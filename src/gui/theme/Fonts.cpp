/*
 * Builds the theme's text formats and loads the two font faces that they name. Each format
 * combines a size preset with a face, colour and alignment through plain() or bold(), and the
 * label and pop-up skins then pick from the finished constants. The formats refer to a face by
 * name, so they can be built during static initialization, while the font files are read later,
 * when initialize() runs. draw() checks texts against whatever faces have been embedded by then.
 */
#include "gui/theme/Fonts.h"

#include "gui/theme/Colors.h"
#include "kernel/log/Logger.h"
#include "platform/core/text.h"
#include "platform/display/Font.h"
#include "platform/runtime/File.h"

namespace gui {

using display::TextAlign;
using display::TextFormat;

namespace {

// Ties a font size to the right margin that goes with it, so the plain and bold formats of one
// size cannot drift apart.
struct TextSize {
    double points;
    double rightMargin;
};

constexpr TextSize SMALL{Fonts::smallFontSize, 1};
constexpr TextSize REGULAR{Fonts::regularFontSize, 1};
constexpr TextSize LARGE{Fonts::largeFontSize, 2};
constexpr TextSize EXTRA_LARGE{Fonts::extraLargeFontSize, 2};
constexpr TextSize SUPER_LARGE{Fonts::superLargeFontSize, 3};
// The same 10 points as SMALL but with a right margin of 5 instead of 1, which is why callouts
// have a preset of their own.
constexpr TextSize CALLOUT{Fonts::calloutFontSize, 5};

// Despite its name this is the italic face; "plain" means not bold.
TextFormat plain(TextSize size, std::uint32_t color = Fonts::regularFontColor) {
    return {Fonts::italicFont, size.points, color, TextAlign::Left, size.rightMargin};
}

TextFormat bold(TextSize size, std::uint32_t color = Fonts::regularFontColor, TextAlign align = TextAlign::Left) {
    return {Fonts::boldItalicFont, size.points, color, align, size.rightMargin};
}

void embed(const std::string& name, const std::string& path) {
    // A failed read is passed on as empty data, so unreadable and rejected fonts share one path:
    // if embed returns false, the error is logged and the program carries on without that face.
    if (display::Font::embed(name, runtime::File::inPackage(path).read().value_or(""))) return;
    kernel::Logger::instance().log(kernel::LogLevelE::ERROR, "Fonts", "cannot read the font " + path);
}

}  // namespace

// Asks about glyphs and draws nothing itself. A text passes only if each embedded face can draw
// it, because the same text may be shown in regular or bold: a character found in the italic face
// but not in the bold one gives false.
bool Fonts::draw(std::string_view text) {
    const std::u32string codePoints = text::toCodePoints(text);
    for (const char* face : {italicFont, boldItalicFont}) {
        const display::Font* font = display::Font::find(face);
        // A face that is not embedded is skipped, so with one face loaded that face alone decides.
        if (font && !font->draws(codePoints)) return false;
    }
    return true;
}

void Fonts::initialize() {
    embed(italicFont, "fonts/OpenSans-Italic.ttf");
    embed(boldItalicFont, "fonts/OpenSans-BoldItalic.ttf");
}

// Static initializers in other source files cannot count on these formats being built yet, since
// C++ leaves the order between source files open.
const TextFormat Fonts::buttonFormat = bold(REGULAR);
const TextFormat Fonts::smallButtonFormat = bold(SMALL);
const TextFormat Fonts::smallFormat = plain(SMALL);
const TextFormat Fonts::smallFormat_bold = bold(SMALL);
// The alignment is the last parameter, so the colour has to be spelled out. It repeats
// regularFontColor: a new default colour must be changed here as well to reach the centred
// formats.
const TextFormat Fonts::smallFormat_bold_centered = bold(SMALL, Colors::white, TextAlign::Center);
const TextFormat Fonts::smallFormat_bold_green = bold(SMALL, Colors::brightGreen);
const TextFormat Fonts::smallFormat_bold_red = bold(SMALL, Colors::brightRed);
const TextFormat Fonts::smallFormat_bold_grey = bold(SMALL, Colors::grey);
const TextFormat Fonts::regularFormat = plain(REGULAR);
const TextFormat Fonts::regularFormat_bold = bold(REGULAR);
const TextFormat Fonts::regularFormat_bold_centered = bold(REGULAR, Colors::white, TextAlign::Center);
const TextFormat Fonts::regularFormat_bold_green = bold(REGULAR, Colors::brightGreen);
const TextFormat Fonts::regularFormat_bold_red = bold(REGULAR, Colors::brightRed);
const TextFormat Fonts::regularFormat_bold_grey = bold(REGULAR, Colors::grey);
const TextFormat Fonts::largeFormat = plain(LARGE);
const TextFormat Fonts::largeFormat_bold = bold(LARGE);
const TextFormat Fonts::extraLargeFormat = plain(EXTRA_LARGE);
const TextFormat Fonts::extraLargeFormat_bold = bold(EXTRA_LARGE);
const TextFormat Fonts::extraLargeFormat_bold_black = bold(EXTRA_LARGE, Colors::black);
const TextFormat Fonts::extraLargeFormat_bold_green = bold(EXTRA_LARGE, Colors::green);
const TextFormat Fonts::extraLargeFormat_bold_lightGreen = bold(EXTRA_LARGE, Colors::lightGreen);
const TextFormat Fonts::extraLargeFormat_bold_red = bold(EXTRA_LARGE, Colors::red);
const TextFormat Fonts::extraLargeFormat_bold_grey = bold(EXTRA_LARGE, Colors::grey);
const TextFormat Fonts::extraLargeFormat_bold_brown = bold(EXTRA_LARGE, Colors::brown);
const TextFormat Fonts::extraLargeFormat_bold_blue = bold(EXTRA_LARGE, Colors::blue);
const TextFormat Fonts::extraLargeFormat_bold_orange = bold(EXTRA_LARGE, Colors::orange);
const TextFormat Fonts::extraLargeFormat_bold_yellow = bold(EXTRA_LARGE, Colors::yellow);
const TextFormat Fonts::extraLargeFormat_bold_yellowGreen = bold(EXTRA_LARGE, Colors::yellowGreen);
const TextFormat Fonts::superLargeFormat = plain(SUPER_LARGE);
const TextFormat Fonts::superLargeFormat_bold = bold(SUPER_LARGE);
const TextFormat Fonts::calloutFormat = plain(CALLOUT, Colors::blueGrey);
const TextFormat Fonts::calloutFormat_bold = bold(CALLOUT, Colors::blueGrey);

}  // namespace gui

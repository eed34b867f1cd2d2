#pragma once

#include <string_view>

#include "platform/display/TextFormat.h"

namespace gui {

/// The two faces of the interface, both italic, and the text formats made of them.
struct Fonts {
    static constexpr auto italicFont = "UiSans-It";
    static constexpr auto boldItalicFont = "UiSans-BoldIt";

    static constexpr double smallFontSize = 10;
    static constexpr double regularFontSize = 14;
    static constexpr double largeFontSize = 18;
    static constexpr double extraLargeFontSize = 22;
    static constexpr double superLargeFontSize = 28;
    static constexpr double calloutFontSize = 10;
    static constexpr std::uint32_t regularFontColor = 0xFFFFFF;

    /// Embeds the faces from the package.
    static void initialize();
    /// Whether both faces draw every character of the UTF-8 text, so that it never shows the box of a missing glyph.
    /// True while no face is embedded, when nothing can be told.
    static bool draw(std::string_view text);

    static const display::TextFormat buttonFormat;
    static const display::TextFormat smallButtonFormat;
    static const display::TextFormat smallFormat;
    static const display::TextFormat smallFormat_bold;
    static const display::TextFormat smallFormat_bold_centered;
    static const display::TextFormat smallFormat_bold_green;
    static const display::TextFormat smallFormat_bold_red;
    static const display::TextFormat smallFormat_bold_grey;
    static const display::TextFormat regularFormat;
    static const display::TextFormat regularFormat_bold;
    static const display::TextFormat regularFormat_bold_centered;
    static const display::TextFormat regularFormat_bold_green;
    static const display::TextFormat regularFormat_bold_red;
    static const display::TextFormat regularFormat_bold_grey;
    static const display::TextFormat largeFormat;
    static const display::TextFormat largeFormat_bold;
    static const display::TextFormat extraLargeFormat;
    static const display::TextFormat extraLargeFormat_bold;
    static const display::TextFormat extraLargeFormat_bold_black;
    static const display::TextFormat extraLargeFormat_bold_green;
    static const display::TextFormat extraLargeFormat_bold_lightGreen;
    static const display::TextFormat extraLargeFormat_bold_red;
    static const display::TextFormat extraLargeFormat_bold_grey;
    static const display::TextFormat extraLargeFormat_bold_brown;
    static const display::TextFormat extraLargeFormat_bold_blue;
    static const display::TextFormat extraLargeFormat_bold_orange;
    static const display::TextFormat extraLargeFormat_bold_yellow;
    static const display::TextFormat extraLargeFormat_bold_yellowGreen;
    static const display::TextFormat superLargeFormat;
    static const display::TextFormat superLargeFormat_bold;
    static const display::TextFormat calloutFormat;
    static const display::TextFormat calloutFormat_bold;
};

/// What the theme's texts are drawn with.
struct TextRendererFactories {
    static display::TextEffect defaultRenderer() { return {}; }
    static display::TextEffect shadowRenderer() { return display::TextEffect::dropShadow(2, 45, 0x000000, 0.5, 4); }
    /// The outlines of the two sides that a player can choose.
    static display::TextEffect primeRenderer() { return display::TextEffect::glow(0x027CC6, 1, 6, 2); }
    static display::TextEffect evoRenderer() { return display::TextEffect::glow(0x9E2EC6, 1, 6, 2); }
};

}  // namespace gui

#pragma once

// The parts of the theme. Each registers the styles of its kinds of control.

namespace gui {

/// Buttons and toggle buttons.
struct ButtonSkins {
    static void registerStyles();
};

/// Labels and text inputs.
struct LabelSkins {
    static void registerStyles();
};

struct ProgressBarSkins {
    static void registerStyles();
};

/// Scroll containers, their bars and the bars' thumbs.
struct ScrollerSkins {
    static constexpr auto HORIZONTAL_SIMPLE_SCROLL_BAR_THUMB = "tindercrag-theme-horizontal-simple-scroll-bar-thumb";
    static constexpr auto VERTICAL_SIMPLE_SCROLL_BAR_THUMB = "tindercrag-theme-vertical-simple-scroll-bar-thumb";

    static void registerStyles();
};

/// Screens and their header.
struct ScreenSkins {
    static void registerStyles();
};

struct CalloutSkins {
    static void registerStyles();
};

}  // namespace gui

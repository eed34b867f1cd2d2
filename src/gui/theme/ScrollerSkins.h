#pragma once

namespace controls {
class Button;
class Scroller;
class SimpleScrollBar;
}  // namespace controls

namespace gui {

/// Scroll containers show thin thumbs, without track or step buttons.
class ScrollerSkins {
public:
    /// The style names that the bars give their thumbs.
    static constexpr auto HORIZONTAL_SIMPLE_SCROLL_BAR_THUMB = "tindercrag-theme-horizontal-simple-scroll-bar-thumb";
    static constexpr auto VERTICAL_SIMPLE_SCROLL_BAR_THUMB = "tindercrag-theme-vertical-simple-scroll-bar-thumb";

    static void skinScroller(controls::Scroller& scroller);
    static void setSimpleScrollBarStyles(controls::SimpleScrollBar& bar);
    static void setHorizontalSimpleScrollBarThumbStyles(controls::Button& thumb);
    static void setVerticalSimpleScrollBarThumbStyles(controls::Button& thumb);
};

}  // namespace gui

/*
 * Sets up scroll bars in steps: the scroller gets a factory for its bars, the bar's style pads it
 * and names its thumb by axis, and that name leads to the matching thumb style. The two names must
 * stay distinct, as the thumb styles fix different dimensions.
 */
#include "gui/theme/ScrollerSkins.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/theme/Dimensions.h"
#include "platform/controls/Button.h"
#include "platform/controls/scroll/Scroller.h"
#include "platform/controls/scroll/SimpleScrollBar.h"

namespace gui {

using namespace controls;
using assets::Asset;

void ScrollerSkins::skinScroller(Scroller& scroller) {
    scroller.setScrollBarFactory(&SimpleScrollBar::create);
}

// No gutter on the side that faces the content.
void ScrollerSkins::setSimpleScrollBarStyles(SimpleScrollBar& bar) {
    constexpr double GUTTER = Dimensions::scrollBarGutterSize;
    if (bar.axis() == X) {
        bar.setPadding({.right = GUTTER, .bottom = GUTTER, .left = GUTTER});
        bar.thumb().setStyleName(HORIZONTAL_SIMPLE_SCROLL_BAR_THUMB);
    } else {
        bar.setPadding({.top = GUTTER, .right = GUTTER, .bottom = GUTTER});
        bar.thumb().setStyleName(VERTICAL_SIMPLE_SCROLL_BAR_THUMB);
    }
}

void ScrollerSkins::setHorizontalSimpleScrollBarThumbStyles(Button& thumb) {
    constexpr double THICKNESS = 11;
    thumb.setSkin(ButtonState::Up, Asset::getImage("hud/buttons/scroll_thumb_horizontal"));
    // Fixes the thickness alone; the length along the scrolling axis is not set here. The vertical
    // thumb fixes its width instead.
    thumb.setHeight(THICKNESS);
}

void ScrollerSkins::setVerticalSimpleScrollBarThumbStyles(Button& thumb) {
    constexpr double THICKNESS = 9;
    thumb.setSkin(ButtonState::Up, Asset::getImage("hud/buttons/scroll_thumb_vertical"));
    thumb.setWidth(THICKNESS);
}

}  // namespace gui

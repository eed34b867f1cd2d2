/*
 * Makes screens fill their parent, gives them the theme's scroll bars and sets their background.
 * Both screen skins share fillParent() and differ in the backdrop: one sets the pattern
 * regardless, the other adds an invisible quad if there is no background.
 */
#include "gui/theme/ScreenSkins.h"

#include "gui/theme/Colors.h"
#include "gui/theme/Dimensions.h"
#include "gui/theme/ScrollerSkins.h"
#include "gui/utils/backdrops.h"
#include "platform/controls/Header.h"
#include "platform/controls/Panel.h"
#include "platform/display/Quad.h"

namespace gui {

using namespace controls;

namespace {

void fillParent(PanelScreen& screen) {
    ScrollerSkins::skinScroller(screen);
    screen.setLayoutData(fill());
}

/// Black added at a hundredth changes no pixel, yet the screen still takes the touches over its whole area.
Ref<display::Quad> makeLookThroughBackdrop() {
    constexpr double ALPHA = 0.01;
    auto quad = make<display::Quad>(1, 1, Colors::black);
    quad->setAlpha(ALPHA);
    quad->setBlendMode(display::BlendMode::Add);
    return quad;
}

}  // namespace

void ScreenSkins::skin(PanelScreen& screen) {
    fillParent(screen);
    screen.setBackgroundSkin(makeScreenBackdrop());
}

void ScreenSkins::skinLookThrough(PanelScreen& screen) {
    fillParent(screen);
    // The check keeps a background that was set before the skin ran; skin() would replace it.
    if (!screen.backgroundSkin()) screen.setBackgroundSkin(makeLookThroughBackdrop());
}

void ScreenSkins::skinPanelScreenHeader(Header& header) {
    header.setMinWidth(Dimensions::gridSize);
    // A minimum, unlike the fixed height of pop-up headers, so a screen header can grow with its
    // content.
    header.setMinHeight(Dimensions::gridSize);
    header.setPadding({.right = Dimensions::smallGutterSize});
    header.setGap(Dimensions::smallGutterSize);
    header.setTitleGap(Dimensions::smallGutterSize);
}

}  // namespace gui

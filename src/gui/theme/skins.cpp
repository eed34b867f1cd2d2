/*
 * Dresses progress bars, scrollers, screens and callouts. Each `registerStyles` gives the theme
 * functions that take a control and set its images, padding and size; they run when a control is
 * styled, not at registration. Images are looked up at that later moment, so their atlases must be
 * loaded by then. Scrolling works as a chain: the container gets a factory for bars, the bar picks
 * a style name for its thumb by axis, and that style gives the thumb its image.
 */
#include "gui/theme/skins.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/theme/Dimensions.h"
#include "gui/utils/backdrops.h"
#include "platform/controls/Callout.h"
#include "platform/controls/Panel.h"
#include "platform/controls/ProgressBar.h"
#include "platform/controls/Theme.h"
#include "platform/controls/scroll/SimpleScrollBar.h"

namespace gui {

using namespace controls;
using assets::Asset;

namespace {

constexpr auto DEFAULT_PROGRESS_FILL = "hud/bars/bar_green_level";
// Pairs a style name with the texture of the fill. A new row is enough to add a look, since
// `ProgressBarSkins::registerStyles` walks the whole table. The "health" texture lies outside the
// "hud" folder, unlike the rest.
constexpr std::pair<const char*, const char*> PROGRESS_FILLS[] = {
    {"yellow", "hud/bars/bar_yellow_level"},
    {"red", "hud/bars/bar_red_level"},
    {"xp_e", "hud/bars/progress_e_xp_bar_load"},
    {"xp_p", "hud/bars/progress_p_xp_bar_load"},
    {"health", "monsterstuff/bars/mf_prog_energy"},
    {"tp", "hud/bars/bar_monster_level"},
    {"tp_locked", "hud/bars/bar_monster_level_locked"},
};

// Makes a style function for one texture. The lambda keeps the pointer and not the text, so the
// string must outlive the theme; the literals above do.
auto filledWith(const char* texture) {
    return [texture](ProgressBar& bar) { bar.setFillSkin(Asset::getImage(texture)); };
}

void skinScroller(Scroller& scroller) {
    scroller.setScrollBarFactory(&SimpleScrollBar::create);
}

// Leaves one side without padding: the top of a horizontal bar and the left of a vertical one,
// which is where the content lies when the bars run along the bottom and right edges.
void skinScrollBar(SimpleScrollBar& bar) {
    constexpr double GUTTER = Dimensions::scrollBarGutterSize;
    if (bar.axis() == X) {
        bar.setPadding({.right = GUTTER, .bottom = GUTTER, .left = GUTTER});
        // The thumb gets only a name here. Its look comes from the button style registered under
        // the same constant in `ScrollerSkins::registerStyles`.
        bar.thumb().setStyleName(ScrollerSkins::HORIZONTAL_SIMPLE_SCROLL_BAR_THUMB);
    } else {
        bar.setPadding({.top = GUTTER, .right = GUTTER, .bottom = GUTTER});
        bar.thumb().setStyleName(ScrollerSkins::VERTICAL_SIMPLE_SCROLL_BAR_THUMB);
    }
}

void skinHorizontalThumb(Button& thumb) {
    thumb.setSkin(ButtonState::Up, Asset::getImage("hud/buttons/scroll_thumb_horizontal"));
    // Fixes the thickness only; the width, which is the thumb's length on this axis, is not set
    // here. The vertical thumb does the same with its width.
    thumb.setHeight(11);
}

void skinVerticalThumb(Button& thumb) {
    thumb.setSkin(ButtonState::Up, Asset::getImage("hud/buttons/scroll_thumb_vertical"));
    thumb.setWidth(9);
}

// What both screen looks share. The scroll bar factory has to be set here because screens have a
// default style of their own, apart from that of `ScrollContainer`.
void skinScreenBase(PanelScreen& screen) {
    skinScroller(screen);
    screen.setLayoutData(fill());
}

void skinScreen(PanelScreen& screen) {
    skinScreenBase(screen);
    screen.setBackgroundSkin(makeScreenBackdrop());
}

void skinLookThrough(PanelScreen& screen) {
    skinScreenBase(screen);
    // Keeps a background that the screen already has, whereas `skinScreen` replaces it.
    if (!screen.backgroundSkin()) screen.setBackgroundSkin(makeInvisibleBackdrop());
}

void skinPanelScreenHeader(Header& header) {
    header.setMinWidth(Dimensions::gridSize);
    header.setMinHeight(Dimensions::gridSize);
    header.setPadding({.right = Dimensions::smallGutterSize});
    header.setGap(Dimensions::smallGutterSize);
    header.setTitleGap(Dimensions::smallGutterSize);
}

void skinCallout(controls::Callout& callout) {
    callout.setBackgroundSkin(Asset::getImage("hud/callouts/callout_frame"));
    callout.setPadding(Insets::all(Dimensions::smallGutterSize));
    // Each arrow image is dereferenced, so all four must be available when a callout is styled.
    callout.setArrowSkin(Side::Top, *Asset::getImage("hud/callouts/callout_arrow_up"), -2);
    callout.setArrowSkin(Side::Right, *Asset::getImage("hud/callouts/callout_arrow_right"), -2.5);
    callout.setArrowSkin(Side::Bottom, *Asset::getImage("hud/callouts/callout_arrow_down"), -4);
    callout.setArrowSkin(Side::Left, *Asset::getImage("hud/callouts/callout_arrow_left"), -3);
}

}  // namespace

void ProgressBarSkins::registerStyles() {
    Theme::setDefaultStyle<ProgressBar>(filledWith(DEFAULT_PROGRESS_FILL));
    for (const auto& [name, texture] : PROGRESS_FILLS) Theme::setStyle<ProgressBar>(name, filledWith(texture));
}

void ScrollerSkins::registerStyles() {
    Theme::setDefaultStyle<SimpleScrollBar>(&skinScrollBar);
    Theme::setStyle<Button>(HORIZONTAL_SIMPLE_SCROLL_BAR_THUMB, &skinHorizontalThumb);
    Theme::setStyle<Button>(VERTICAL_SIMPLE_SCROLL_BAR_THUMB, &skinVerticalThumb);
    Theme::setDefaultStyle<ScrollContainer>(&skinScroller);
}

void ScreenSkins::registerStyles() {
    Theme::setDefaultStyle<PanelScreen>(&skinScreen);
    Theme::setStyle<PanelScreen>("lookThrough", &skinLookThrough);
    Theme::setStyle<Header>(PanelScreen::HEADER_STYLE, &skinPanelScreenHeader);
}

void CalloutSkins::registerStyles() {
    Theme::setDefaultStyle<controls::Callout>(&skinCallout);
}

}  // namespace gui

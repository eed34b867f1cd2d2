/*
 * Binds every look named here to a kind of control, with one default per kind in most cases and
 * further looks under style names. The constructor does all the work: it sets up fonts, the popup
 * overlay and the callouts, then runs the register functions. The entries go into the theme
 * through static calls, so they belong to `Theme` itself and not to the object being built. A
 * style is found by kind and name together: "small" is one look for a button, another for a label
 * and a third for a panel.
 */
#include "gui/theme/TindercragTheme.h"

#include "gui/components/core/Callout.h"
#include "gui/theme/ButtonSkins.h"
#include "gui/theme/CalloutSkins.h"
#include "gui/theme/Dimensions.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/LabelSkins.h"
#include "gui/theme/PopupSkins.h"
#include "gui/theme/ProgressBarSkins.h"
#include "gui/theme/ScreenSkins.h"
#include "gui/theme/ScrollerSkins.h"
#include "gui/toolkit.h"
#include "platform/controls/Header.h"
#include "platform/controls/Panel.h"
#include "platform/controls/ProgressBar.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/Theme.h"
#include "platform/controls/scroll/ScrollContainer.h"
#include "platform/controls/scroll/SimpleScrollBar.h"

namespace gui {

namespace {

// Hands over the addresses of skin functions without calling them, so registering styles no button
// and fetches no image. The names are plain strings, and a view has to spell them exactly:
// "dropDown" has a capital, "small_red" an underscore.
void registerButtons() {
    using Skins = ButtonSkins;
    // The look of a button that asks for no style by name. The other entries in this function must
    // each be asked for.
    Theme::setDefaultStyle<Button>(&Skins::skinGreen);
    Theme::setStyle<Button>("small", &Skins::skinSmallGreen);
    Theme::setStyle<Button>("red", &Skins::skinRed);
    Theme::setStyle<Button>("small_red", &Skins::skinRedSmall);
    Theme::setStyle<Button>("back", &Skins::skinBack);
    Theme::setStyle<Button>("rarity_common", &Skins::skinCommon);
    Theme::setStyle<Button>("rarity_uncommon", &Skins::skinUncommon);
    Theme::setStyle<Button>("rarity_rare", &Skins::skinRare);
    Theme::setStyle<Button>("rarity_epic", &Skins::skinEpic);
    Theme::setStyle<Button>("rarity_legendary", &Skins::skinLegendary);
    // Shares the function of "rarity_common", so a change to `skinCommon` shows on both rarities.
    Theme::setStyle<Button>("rarity_special", &Skins::skinCommon);
    Theme::setStyle<Button>("primary_green", &Skins::skinPrimaryGreen);
    Theme::setStyle<Button>("primary_red", &Skins::skinPrimaryRed);
    Theme::setStyle<Button>("primary_blue", &Skins::skinPrimaryBlue);
    Theme::setStyle<Button>("primary_dark_blue", &Skins::skinPrimaryDarkBlue);
    Theme::setStyle<Button>("primary_grey", &Skins::skinPrimaryGrey);
    Theme::setStyle<Button>("slider_green", &Skins::skinSliderGreen);
    Theme::setStyle<Button>("slider_red", &Skins::skinSliderRed);
    Theme::setStyle<Button>("slider_grey", &Skins::skinSliderGrey);
    Theme::setStyle<Button>("small_primary_green", &Skins::skinSmallPrimaryGreen);
    Theme::setStyle<Button>("small_primary_red", &Skins::skinSmallPrimaryRed);
    Theme::setStyle<Button>("small_primary_blue", &Skins::skinSmallPrimaryBlue);
    Theme::setStyle<Button>("small_primary_dark_blue", &Skins::skinSmallPrimaryDarkBlue);
    Theme::setStyle<Button>("small_primary_grey", &Skins::skinSmallPrimaryGrey);
    Theme::setStyle<Button>("menu", &Skins::skinMenu);
    Theme::setStyle<Button>("dropDown", &Skins::skinGreenDropDown);
    // Toggle buttons are a kind of their own, with an entry apart from the `Button` default above
    // and no named variants here.
    Theme::setDefaultStyle<ToggleButton>(&Skins::skinToggle);
}

// Label names are built from size, weight and colour or alignment, in that order, joined by
// underscores. Regular size is left out of the name: "bold_red" is the regular size,
// "small_bold_red" the small one.
void registerLabels() {
    using Skins = LabelSkins;
    Theme::setDefaultStyle<Label>(&Skins::skinRegular);
    Theme::setStyle<Label>("bold", &Skins::skinRegularBold);
    Theme::setStyle<Label>("bold_centered", &Skins::skinRegularBoldCentered);
    Theme::setStyle<Label>("bold_green", &Skins::skinRegularBoldGreen);
    Theme::setStyle<Label>("bold_red", &Skins::skinRegularBoldRed);
    Theme::setStyle<Label>("bold_grey", &Skins::skinRegularBoldGrey);
    Theme::setStyle<Label>("small", &Skins::skinSmall);
    Theme::setStyle<Label>("small_bold", &Skins::skinSmallBold);
    Theme::setStyle<Label>("small_bold_centered", &Skins::skinSmallBoldCentered);
    Theme::setStyle<Label>("small_bold_green", &Skins::skinSmallBoldGreen);
    Theme::setStyle<Label>("small_bold_red", &Skins::skinSmallBoldRed);
    Theme::setStyle<Label>("small_bold_grey", &Skins::skinSmallBoldGrey);
    Theme::setStyle<Label>("large", &Skins::skinLarge);
    Theme::setStyle<Label>("large_bold", &Skins::skinLargeBold);
    Theme::setStyle<Label>("extraLarge", &Skins::skinExtraLarge);
    Theme::setStyle<Label>("extraLarge_bold", &Skins::skinExtraLargeBold);
    Theme::setStyle<Label>("extraLarge_bold_white", &Skins::skinExtraLargeBoldWhite);
    Theme::setStyle<Label>("extraLarge_bold_black", &Skins::skinExtraLargeBoldBlack);
    Theme::setStyle<Label>("extraLarge_bold_blue", &Skins::skinExtraLargeBoldBlue);
    Theme::setStyle<Label>("extraLarge_bold_green", &Skins::skinExtraLargeBoldGreen);
    // The hyphen keeps a two-word colour together as one part: "extraLarge", "bold",
    // "light-green". "yellow-green" below follows the same rule.
    Theme::setStyle<Label>("extraLarge_bold_light-green", &Skins::skinExtraLargeBoldLightGreen);
    Theme::setStyle<Label>("extraLarge_bold_grey", &Skins::skinExtraLargeBoldGrey);
    Theme::setStyle<Label>("extraLarge_bold_brown", &Skins::skinExtraLargeBoldBrown);
    Theme::setStyle<Label>("extraLarge_bold_orange", &Skins::skinExtraLargeBoldOrange);
    Theme::setStyle<Label>("extraLarge_bold_red", &Skins::skinExtraLargeBoldRed);
    Theme::setStyle<Label>("extraLarge_bold_yellow", &Skins::skinExtraLargeBoldYellow);
    Theme::setStyle<Label>("extraLarge_bold_yellow-green", &Skins::skinExtraLargeBoldYellowGreen);
    Theme::setStyle<Label>("superLarge", &Skins::skinSuperLarge);
    Theme::setStyle<Label>("superLarge_bold", &Skins::skinSuperLargeBold);
    // The endings "p" and "e" pair with the Prime and Evolution skins, just as "xp_p" and "xp_e"
    // do among the progress bars.
    Theme::setStyle<Label>("outline_p", &Skins::skinLargeBoldPrime);
    Theme::setStyle<Label>("outline_e", &Skins::skinLargeBoldEvolution);
    Theme::setStyle<Label>("callout", &Skins::skinCallout);
    Theme::setStyle<Label>("callout_bold", &Skins::skinCalloutBold);
    // Text inputs are registered with the labels because their skin function lives in
    // `LabelSkins`.
    Theme::setDefaultStyle<TextInput>(&Skins::textInput);
}

void registerProgressBars() {
    using Skins = ProgressBarSkins;
    Theme::setDefaultStyle<ProgressBar>(&Skins::skinGreen);
    Theme::setStyle<ProgressBar>("yellow", &Skins::skinYellow);
    Theme::setStyle<ProgressBar>("red", &Skins::skinRed);
    Theme::setStyle<ProgressBar>("xp_e", &Skins::skinEvolutionXp);
    Theme::setStyle<ProgressBar>("xp_p", &Skins::skinPrimeXp);
    Theme::setStyle<ProgressBar>("health", &Skins::skinMonsterHealth);
    Theme::setStyle<ProgressBar>("tp", &Skins::skinTrainingPoints);
    Theme::setStyle<ProgressBar>("tp_locked", &Skins::skinLockedTrainingPoints);
}

// Covers three kinds of control, because a scroller is dressed in steps: the container, its bars,
// and the thumbs, which are buttons.
void registerScrollers() {
    using Skins = ScrollerSkins;
    Theme::setDefaultStyle<SimpleScrollBar>(&Skins::setSimpleScrollBarStyles);
    // The thumb names land among the button styles beside "small" and "red", so they must not
    // equal any name used in `registerButtons`. Taking them from the shared constants keeps this
    // entry in step with the code that gives a thumb its style name.
    Theme::setStyle<Button>(Skins::HORIZONTAL_SIMPLE_SCROLL_BAR_THUMB, &Skins::setHorizontalSimpleScrollBarThumbStyles);
    Theme::setStyle<Button>(Skins::VERTICAL_SIMPLE_SCROLL_BAR_THUMB, &Skins::setVerticalSimpleScrollBarThumbStyles);
    Theme::setDefaultStyle<ScrollContainer>(&Skins::skinScroller);
}

void registerPanels() {
    using Skins = PopupSkins;
    Theme::setDefaultStyle<Panel>(&Skins::skin);
    Theme::setStyle<Panel>("small", &Skins::skinSmall);
    Theme::setStyle<Panel>("noFooter", &Skins::skinNoFooter);
    Theme::setStyle<Panel>("noFooterScrollVertically", &Skins::skinNoFooterScrollVertically);
    Theme::setStyle<Panel>("small_noFooter", &Skins::skinSmallNoFooter);
    Theme::setStyle<Panel>("top", &Skins::skinTop);
    // The name comes from `Panel` itself, so the entry reaches headers that carry the panel's own
    // header style. The small header below goes by a name that the skins define instead.
    Theme::setStyle<Header>(Panel::HEADER_STYLE, &Skins::skinHeader);
    Theme::setStyle<Header>(Skins::SMALL_HEADER_STYLE, &Skins::skinSmallHeader);
}

void registerScreens() {
    Theme::setDefaultStyle<PanelScreen>(&ScreenSkins::skin);
    Theme::setStyle<PanelScreen>("lookThrough", &ScreenSkins::skinLookThrough);
    // Header styles are also registered in `registerPanels`. The entries stay apart only while
    // this constant differs from the two header names used there.
    Theme::setStyle<Header>(PanelScreen::HEADER_STYLE, &ScreenSkins::skinPanelScreenHeader);
}

}  // namespace

// The settings made here are shared by the whole program, as each goes through a static call. The
// register functions can run in any order as long as no two of them use the same name for the same
// kind; buttons and headers are the kinds that more than one of them touches.
TindercragTheme::TindercragTheme() {
    // Fonts come first, so that no skin registered below can be applied before they are set up.
    Fonts::initialize();
    // Passes the function and not a finished overlay, so nothing is built until an overlay is
    // asked for.
    PopUpManager::setOverlayFactory(&PopupSkins::skinOverlay);
    Callout::setStagePadding(Dimensions::smallGutterSize);
    Callout::setFactory(&Callout::calloutFactory);

    registerButtons();
    registerLabels();
    registerProgressBars();
    registerScrollers();
    registerPanels();
    registerScreens();
    // Written with its namespace to pick the platform's control, the kind that the callout skin
    // takes.
    Theme::setDefaultStyle<controls::Callout>(&CalloutSkins::skin);
}

}  // namespace gui

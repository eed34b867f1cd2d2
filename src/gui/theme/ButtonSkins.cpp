/*
 * Dresses buttons in the theme's looks. Nearly every look follows one path: a base method clears
 * the earlier style and sets spacing, sizes and fonts, a downState method sets where label and
 * icon rest, and setSkins puts in the images for the up, down and disabled states. The base has to
 * come first, because it resets the offsets and skins that the later steps fill in. No state is
 * kept here; everything ends up in the button.
 */
#include "gui/theme/ButtonSkins.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/theme/Dimensions.h"
#include "gui/theme/Fonts.h"
#include "gui/toolkit.h"

namespace gui {

using assets::Asset;

namespace {

// How far label and icon move while the button is held, in the same unit as their offsets.
constexpr double PRESS_DEPTH = 1;
/// Padding at each end and gap to the icon of the small buttons.
constexpr double SMALL_SPACING = 2;

// Builds a new group on each call, so that the toggle's states share no display object. The
// background is added first and the outline second, which puts the outline on top.
Ref<LayoutGroup> makeToggleSkin(const char* outline) {
    auto skin = make<LayoutGroup>(AnchorLayout{});
    skin->add<AtlasImageLoader>(fill(), "hud/bkg/filter_background", SCALED);
    skin->add<AtlasImageLoader>(fill(), outline, SCALED);
    return skin;
}

}  // namespace

// Shows the order that the other looks keep. If downStateTwo ran before skinBase, its offsets of
// -2 and -1 would be reset to 0 and the press depth with them.
void ButtonSkins::skinGreen(Button& button) {
    skinBase(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/button_green_up", "hud/buttons/button_green_down",
             "hud/buttons_grey/button_green_up");
}

// The images are those of skinGreen. Only the resting place differs: the label offset is 4 instead
// of -2 and the icon offset 3 instead of -1.
void ButtonSkins::skinGreenDropDown(Button& button) {
    skinBase(button);
    downStateFour(button);
    setSkins(button, "hud/buttons/button_green_up", "hud/buttons/button_green_down",
             "hud/buttons_grey/button_green_up");
}

void ButtonSkins::skinSmallGreen(Button& button) {
    skinBaseSmall(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/button_green_up", "hud/buttons/button_green_down",
             "hud/buttons_grey/button_green_up");
}

// Takes the button_red images, which are not the button_up_red images of skinPrimaryRed, however
// alike the names look.
void ButtonSkins::skinRed(Button& button) {
    skinBase(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/button_red_up", "hud/buttons/button_red_down", "hud/buttons_grey/button_red_up");
}

void ButtonSkins::skinRedSmall(Button& button) {
    skinBaseSmall(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/button_red_up", "hud/buttons/button_red_down", "hud/buttons_grey/button_red_up");
}

// The five rarity looks share the small base and the same offsets, so going from one rarity to
// another swaps the images and moves neither label nor icon.
void ButtonSkins::skinCommon(Button& button) {
    skinBaseSmall(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/button_c_up", "hud/buttons/button_c_down", "hud/buttons_grey/button_c_up");
}

void ButtonSkins::skinUncommon(Button& button) {
    skinBaseSmall(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/button_u_up", "hud/buttons/button_u_down", "hud/buttons_grey/button_u_up");
}

void ButtonSkins::skinRare(Button& button) {
    skinBaseSmall(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/button_r_up", "hud/buttons/button_r_down", "hud/buttons_grey/button_r_up");
}

// These file names end in "_details", so the path cannot be formed by just putting the rarity's
// letter into the pattern of the others.
void ButtonSkins::skinEpic(Button& button) {
    skinBaseSmall(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/button_e_up_details", "hud/buttons/button_e_down_details",
             "hud/buttons_grey/button_e_up_details");
}

void ButtonSkins::skinLegendary(Button& button) {
    skinBaseSmall(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/button_l_up", "hud/buttons/button_l_down", "hud/buttons_grey/button_l_up");
}

// The primary looks rest at -1 for both label and icon, where the plain ones have the label at -2.
void ButtonSkins::skinPrimaryGreen(Button& button) {
    skinBase(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_up_heal", "hud/buttons/button_down_heal", "hud/buttons_grey/button_up_heal");
}

// Each small primary look uses the images of its large counterpart; the base method makes the
// whole difference.
void ButtonSkins::skinSmallPrimaryGreen(Button& button) {
    skinBaseSmall(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_up_heal", "hud/buttons/button_down_heal", "hud/buttons_grey/button_up_heal");
}

void ButtonSkins::skinPrimaryRed(Button& button) {
    skinBase(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_up_red", "hud/buttons/button_down_red", "hud/buttons_grey/button_up_red");
}

void ButtonSkins::skinSmallPrimaryRed(Button& button) {
    skinBaseSmall(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_up_red", "hud/buttons/button_down_red", "hud/buttons_grey/button_up_red");
}

void ButtonSkins::skinPrimaryBlue(Button& button) {
    skinBase(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_up_upgrade", "hud/buttons/button_down_upgrade",
             "hud/buttons_grey/button_up_upgrade");
}

void ButtonSkins::skinSmallPrimaryBlue(Button& button) {
    skinBaseSmall(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_up_upgrade", "hud/buttons/button_down_upgrade",
             "hud/buttons_grey/button_up_upgrade");
}

// Shares its images with skinUncommon, so a change to those files shows in both looks.
void ButtonSkins::skinPrimaryDarkBlue(Button& button) {
    skinBase(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_u_up", "hud/buttons/button_u_down", "hud/buttons_grey/button_u_up");
}

void ButtonSkins::skinSmallPrimaryDarkBlue(Button& button) {
    skinBaseSmall(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_u_up", "hud/buttons/button_u_down", "hud/buttons_grey/button_u_up");
}

// Changes the appearance alone: the button is not disabled by it and still reacts to a press.
void ButtonSkins::skinPrimaryGrey(Button& button) {
    skinBase(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_up_locked", "hud/buttons/button_down_locked",
             "hud/buttons_grey/button_up_locked");
}

void ButtonSkins::skinSmallPrimaryGrey(Button& button) {
    skinBaseSmall(button);
    downStateOne(button);
    setSkins(button, "hud/buttons/button_up_locked", "hud/buttons/button_down_locked",
             "hud/buttons_grey/button_up_locked");
}

// The sliders have no greyed copies: a disabled knob shows the grey one.
void ButtonSkins::skinSliderGreen(Button& button) {
    skinBase(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/slider_button_green_up", "hud/buttons/slider_button_green_down",
             "hud/buttons/slider_button_grey_up");
}

void ButtonSkins::skinSliderRed(Button& button) {
    skinBase(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/slider_button_red_up", "hud/buttons/slider_button_red_down",
             "hud/buttons/slider_button_grey_up");
}

// The up and disabled states use the same image, so a disabled grey knob looks like one at rest.
void ButtonSkins::skinSliderGrey(Button& button) {
    skinBase(button);
    downStateTwo(button);
    setSkins(button, "hud/buttons/slider_button_grey_up", "hud/buttons/sslider_button_grey_down",
             "hud/buttons/slider_button_grey_up");
}

// No downState method is called, so offsets and press depth stay at the 0 that burnOldSkin set. A
// press swaps the image without moving the content.
void ButtonSkins::skinMenu(Button& button) {
    skinBase(button);
    setSkins(button, "hud/buttons/button_menu_up", "hud/buttons/button_menu_down", "hud/buttons_grey/button_menu_up");
}

void ButtonSkins::skinBack(Button& button) {
    skinBase(button);
    // Set after skinBase, which would otherwise put both offsets back to 0.
    button.setIconOffsetX(-4);
    button.setIconOffsetY(-2);
    // The null leaves the down state without a skin, as burnOldSkin has left it.
    setSkins(button, "hud/buttons/button_back", nullptr, "hud/buttons_grey/button_back");
    button.setDefaultIcon(Asset::getImage("hud/icons/icon_back"));
}

// The selected states differ from the others by a glow in place of the outline. The down state
// gets no skin of its own here.
void ButtonSkins::skinToggle(ToggleButton& button) {
    skinBase(button);
    button.setSkin(ButtonState::Up, makeToggleSkin("hud/buttons/filter_area_outline"));
    button.setSkin(ButtonState::Disabled, makeToggleSkin("hud/buttons_grey/filter_area_outline"));
    button.setSkin(ButtonState::Selected, makeToggleSkin("hud/buttons/filter_selected_glow"));
    button.setSkin(ButtonState::SelectedDisabled, makeToggleSkin("hud/buttons_grey/filter_selected_glow"));
}

void ButtonSkins::skinBase(Button& button) {
    burnOldSkin(button);
    button.setPadding({.right = 6, .left = 5});
    button.setGap(Dimensions::smallGutterSize);
    button.setMinWidth(Dimensions::controlSize);
    button.setMinHeight(Dimensions::controlSize);
    button.setTouchableAsWhole({Dimensions::gridSize, Dimensions::gridSize});
    button.setIconPosition(IconPosition::Right);
    button.setLabelEffect(TextRendererFactories::shadowRenderer());
    button.setLabelFormat(Fonts::buttonFormat);
}

// Differs from skinBase in padding, gap and label format. The minimum size and the touch setting
// are the same, so "small" concerns the content and not the area to hit.
void ButtonSkins::skinBaseSmall(Button& button) {
    burnOldSkin(button);
    button.setPadding(Insets::sides(SMALL_SPACING));
    button.setGap(SMALL_SPACING);
    button.setMinWidth(Dimensions::controlSize);
    button.setMinHeight(Dimensions::controlSize);
    button.setTouchableAsWhole({Dimensions::gridSize, Dimensions::gridSize});
    button.setIconPosition(IconPosition::Right);
    button.setLabelEffect(TextRendererFactories::shadowRenderer());
    button.setLabelFormat(Fonts::smallButtonFormat);
}

// The offsets stand for the earlier style's pressed behaviour, so they go with its skins.
void ButtonSkins::burnOldSkin(Button& button) {
    // Down has to be among these because setSkins skips a null down image: with skinBack applied
    // over skinGreen, the green pressed image would otherwise remain.
    for (const auto state : {ButtonState::Up, ButtonState::Down, ButtonState::Disabled}) button.setSkin(state, nullptr);
    button.setLabelOffsetY(0);
    button.setIconOffsetX(0);
    button.setIconOffsetY(0);
    button.setPressDepth(0);
}

// Up and disabled images are required, while down may be null.
void ButtonSkins::setSkins(Button& button, const char* up, const char* down, const char* disabled) {
    button.setSkin(ButtonState::Up, Asset::getImage(up));
    if (down) button.setSkin(ButtonState::Down, Asset::getImage(down));
    button.setSkin(ButtonState::Disabled, Asset::getImage(disabled));
}

// Label and icon rest at -1, and a press of depth 1 brings both to 0.
void ButtonSkins::downStateOne(Button& button) {
    setOffsets(button, -1, -1);
}

// The label rests at -2 and the icon at -1; pressed, they stand at -1 and 0.
void ButtonSkins::downStateTwo(Button& button) {
    setOffsets(button, -2, -1);
}

// The label rests at 4 and the icon at 3; pressed, they stand at 5 and 4.
void ButtonSkins::downStateFour(Button& button) {
    setOffsets(button, 4, 3);
}

// Sets the press depth together with the offsets, so a look that skips the downState methods also
// has no pressed movement.
void ButtonSkins::setOffsets(Button& button, double labelY, double iconY) {
    button.setLabelOffsetY(labelY);
    button.setIconOffsetY(iconY);
    button.setPressDepth(PRESS_DEPTH);
}

}  // namespace gui

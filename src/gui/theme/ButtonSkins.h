#pragma once

// Only the theme reaches these: views choose a look by its style name.

namespace controls {
class Button;
class ToggleButton;
}  // namespace controls

namespace gui {

/// The looks of push and toggle buttons. Any of them may be applied over another: each starts by disposing the
/// skins that the button had.
class ButtonSkins {
public:
    static void skinGreen(controls::Button& button);
    static void skinGreenDropDown(controls::Button& button);
    static void skinSmallGreen(controls::Button& button);
    static void skinRed(controls::Button& button);
    static void skinRedSmall(controls::Button& button);
    /// The rarity looks. A special monster shows the common one.
    static void skinCommon(controls::Button& button);
    static void skinUncommon(controls::Button& button);
    static void skinRare(controls::Button& button);
    static void skinEpic(controls::Button& button);
    static void skinLegendary(controls::Button& button);
    /// The primary looks: the main action of a view.
    static void skinPrimaryGreen(controls::Button& button);
    static void skinSmallPrimaryGreen(controls::Button& button);
    static void skinPrimaryRed(controls::Button& button);
    static void skinSmallPrimaryRed(controls::Button& button);
    static void skinPrimaryBlue(controls::Button& button);
    static void skinSmallPrimaryBlue(controls::Button& button);
    static void skinPrimaryDarkBlue(controls::Button& button);
    static void skinSmallPrimaryDarkBlue(controls::Button& button);
    static void skinPrimaryGrey(controls::Button& button);
    static void skinSmallPrimaryGrey(controls::Button& button);
    /// The knobs of the two-way switches.
    static void skinSliderGreen(controls::Button& button);
    static void skinSliderRed(controls::Button& button);
    static void skinSliderGrey(controls::Button& button);
    static void skinMenu(controls::Button& button);
    /// The arrow that leaves a screen. It has no pressed look.
    static void skinBack(controls::Button& button);
    static void skinToggle(controls::ToggleButton& button);

private:
    static void skinBase(controls::Button& button);
    static void skinBaseSmall(controls::Button& button);
    static void burnOldSkin(controls::Button& button);
    static void setSkins(controls::Button& button, const char* up, const char* down, const char* disabled);
    /// Where label and icon rest; pressed, both sink by a point.
    static void downStateOne(controls::Button& button);
    static void downStateTwo(controls::Button& button);
    static void downStateFour(controls::Button& button);
    static void setOffsets(controls::Button& button, double labelY, double iconY);
};

}  // namespace gui

#pragma once

// Only the theme reaches these: views choose a look by its style name.

namespace controls {
class Label;
class TextInput;
}  // namespace controls

namespace gui {

/// The looks of labels and text inputs: a text format of `Fonts` and what the text is drawn with.
class LabelSkins {
public:
    static void skinRegular(controls::Label& label);
    static void skinRegularBold(controls::Label& label);
    static void skinRegularBoldCentered(controls::Label& label);
    static void skinRegularBoldGreen(controls::Label& label);
    static void skinRegularBoldRed(controls::Label& label);
    static void skinRegularBoldGrey(controls::Label& label);
    static void skinSmall(controls::Label& label);
    static void skinSmallBold(controls::Label& label);
    static void skinSmallBoldCentered(controls::Label& label);
    static void skinSmallBoldGreen(controls::Label& label);
    static void skinSmallBoldRed(controls::Label& label);
    static void skinSmallBoldGrey(controls::Label& label);
    static void skinLarge(controls::Label& label);
    static void skinLargeBold(controls::Label& label);
    /// The outlined texts of the two sides a player can take.
    static void skinLargeBoldPrime(controls::Label& label);
    static void skinLargeBoldEvolution(controls::Label& label);
    static void skinExtraLarge(controls::Label& label);
    static void skinExtraLargeBold(controls::Label& label);
    /// The coloured extra-large texts have no shadow.
    static void skinExtraLargeBoldWhite(controls::Label& label);
    static void skinExtraLargeBoldBlack(controls::Label& label);
    static void skinExtraLargeBoldBlue(controls::Label& label);
    static void skinExtraLargeBoldGreen(controls::Label& label);
    static void skinExtraLargeBoldLightGreen(controls::Label& label);
    static void skinExtraLargeBoldGrey(controls::Label& label);
    static void skinExtraLargeBoldBrown(controls::Label& label);
    static void skinExtraLargeBoldOrange(controls::Label& label);
    static void skinExtraLargeBoldRed(controls::Label& label);
    static void skinExtraLargeBoldYellow(controls::Label& label);
    static void skinExtraLargeBoldYellowGreen(controls::Label& label);
    static void skinSuperLarge(controls::Label& label);
    static void skinSuperLargeBold(controls::Label& label);
    /// The callout texts keep the label's renderer, plain unless a view chose another.
    static void skinCallout(controls::Label& label);
    static void skinCalloutBold(controls::Label& label);

    static void textInput(controls::TextInput& input);
};

}  // namespace gui

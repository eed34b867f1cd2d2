/*
 * Gives labels their looks by pairing a text format from Fonts with a text effect. Most skins go
 * through withShadow() or plain(), which set both, so applying one of them over another leaves
 * nothing of the earlier look behind. The outlined skins set their own effect, and the callout
 * skins set the format alone. Colour, size and alignment all come from the format, so a change to
 * those belongs in Fonts.
 */
#include "gui/theme/LabelSkins.h"

#include "gui/theme/Fonts.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextInput.h"

namespace gui {

using controls::Label;
using display::TextFormat;

namespace {

// Sets the effect as well as the format, so the shadow also replaces an outline that an earlier
// skin gave the label.
void withShadow(Label& label, const TextFormat& format) {
    label.setTextEffect(TextRendererFactories::shadowRenderer());
    label.setTextFormat(format);
}

// Sets the default effect explicitly instead of leaving the effect alone; otherwise a label that
// once had a shadow would keep it under its new format.
void plain(Label& label, const TextFormat& format) {
    label.setTextEffect(TextRendererFactories::defaultRenderer());
    label.setTextFormat(format);
}

}  // namespace

void LabelSkins::skinRegular(Label& label) {
    withShadow(label, Fonts::regularFormat);
}

void LabelSkins::skinRegularBold(Label& label) {
    withShadow(label, Fonts::regularFormat_bold);
}

void LabelSkins::skinRegularBoldCentered(Label& label) {
    withShadow(label, Fonts::regularFormat_bold_centered);
}

// Takes the bright green, 0x00FF00, whereas skinExtraLargeBoldGreen ends up with the muted
// 0x7A9F30.
void LabelSkins::skinRegularBoldGreen(Label& label) {
    withShadow(label, Fonts::regularFormat_bold_green);
}

void LabelSkins::skinRegularBoldRed(Label& label) {
    withShadow(label, Fonts::regularFormat_bold_red);
}

void LabelSkins::skinRegularBoldGrey(Label& label) {
    withShadow(label, Fonts::regularFormat_bold_grey);
}

void LabelSkins::skinSmall(Label& label) {
    withShadow(label, Fonts::smallFormat);
}

void LabelSkins::skinSmallBold(Label& label) {
    withShadow(label, Fonts::smallFormat_bold);
}

void LabelSkins::skinSmallBoldCentered(Label& label) {
    withShadow(label, Fonts::smallFormat_bold_centered);
}

void LabelSkins::skinSmallBoldGreen(Label& label) {
    withShadow(label, Fonts::smallFormat_bold_green);
}

void LabelSkins::skinSmallBoldRed(Label& label) {
    withShadow(label, Fonts::smallFormat_bold_red);
}

void LabelSkins::skinSmallBoldGrey(Label& label) {
    withShadow(label, Fonts::smallFormat_bold_grey);
}

void LabelSkins::skinLarge(Label& label) {
    withShadow(label, Fonts::largeFormat);
}

void LabelSkins::skinLargeBold(Label& label) {
    withShadow(label, Fonts::largeFormat_bold);
}

// The outline takes the place of the shadow. This skin and skinLargeBoldEvolution share the same
// white 18-point format, so the outline colour alone tells the two sides apart: 0x027CC6 here,
// 0x9E2EC6 there.
void LabelSkins::skinLargeBoldPrime(Label& label) {
    label.setTextEffect(TextRendererFactories::primeRenderer());
    label.setTextFormat(Fonts::largeFormat_bold);
}

void LabelSkins::skinLargeBoldEvolution(Label& label) {
    label.setTextEffect(TextRendererFactories::evoRenderer());
    label.setTextFormat(Fonts::largeFormat_bold);
}

void LabelSkins::skinExtraLarge(Label& label) {
    withShadow(label, Fonts::extraLargeFormat);
}

void LabelSkins::skinExtraLargeBold(Label& label) {
    withShadow(label, Fonts::extraLargeFormat_bold);
}

// Uses the same white format as skinExtraLargeBold; the missing shadow is the whole difference
// between the two.
void LabelSkins::skinExtraLargeBoldWhite(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold);
}

void LabelSkins::skinExtraLargeBoldBlack(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_black);
}

void LabelSkins::skinExtraLargeBoldBlue(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_blue);
}

void LabelSkins::skinExtraLargeBoldGreen(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_green);
}

void LabelSkins::skinExtraLargeBoldLightGreen(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_lightGreen);
}

void LabelSkins::skinExtraLargeBoldGrey(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_grey);
}

void LabelSkins::skinExtraLargeBoldBrown(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_brown);
}

void LabelSkins::skinExtraLargeBoldOrange(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_orange);
}

void LabelSkins::skinExtraLargeBoldRed(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_red);
}

void LabelSkins::skinExtraLargeBoldYellow(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_yellow);
}

void LabelSkins::skinExtraLargeBoldYellowGreen(Label& label) {
    plain(label, Fonts::extraLargeFormat_bold_yellowGreen);
}

void LabelSkins::skinSuperLarge(Label& label) {
    withShadow(label, Fonts::superLargeFormat);
}

void LabelSkins::skinSuperLargeBold(Label& label) {
    withShadow(label, Fonts::superLargeFormat_bold);
}

// Sets no effect, so the result depends on what the label had before: one skinned earlier by
// withShadow() keeps its shadow under the callout format.
void LabelSkins::skinCallout(Label& label) {
    label.setTextFormat(Fonts::calloutFormat);
}

void LabelSkins::skinCalloutBold(Label& label) {
    label.setTextFormat(Fonts::calloutFormat_bold);
}

// The toolkit's own format: no right margin.
void LabelSkins::textInput(controls::TextInput& input) {
    // Agrees with regularFormat_bold_centered in face, size, colour and alignment. It is written
    // out because that format carries a right margin of 1.
    input.setTextFormat(
        {Fonts::boldItalicFont, Fonts::regularFontSize, Fonts::regularFontColor, display::TextAlign::Center});
}

}  // namespace gui

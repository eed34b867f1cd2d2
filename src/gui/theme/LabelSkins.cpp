#include "gui/theme/Fonts.h"
#include "gui/theme/skins.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/Theme.h"

namespace gui {

using namespace controls;

namespace {

using Renderers = TextRendererFactories;

struct LabelStyle {
    const char* name;
    const display::TextFormat* format;
    /// Null leaves the label the effect that it has.
    display::TextEffect (*renderer)() = &Renderers::shadowRenderer;
};

constexpr LabelStyle DEFAULT_STYLE{"", &Fonts::regularFormat};
constexpr LabelStyle STYLES[] = {
    {"bold", &Fonts::regularFormat_bold},
    {"bold_centered", &Fonts::regularFormat_bold_centered},
    {"bold_green", &Fonts::regularFormat_bold_green},
    {"bold_red", &Fonts::regularFormat_bold_red},
    {"bold_grey", &Fonts::regularFormat_bold_grey},
    {"small", &Fonts::smallFormat},
    {"small_bold", &Fonts::smallFormat_bold},
    {"small_bold_centered", &Fonts::smallFormat_bold_centered},
    {"small_bold_green", &Fonts::smallFormat_bold_green},
    {"small_bold_red", &Fonts::smallFormat_bold_red},
    {"small_bold_grey", &Fonts::smallFormat_bold_grey},
    {"large", &Fonts::largeFormat},
    {"large_bold", &Fonts::largeFormat_bold},
    {"extraLarge", &Fonts::extraLargeFormat},
    {"extraLarge_bold", &Fonts::extraLargeFormat_bold},
    {"superLarge", &Fonts::superLargeFormat},
    {"superLarge_bold", &Fonts::superLargeFormat_bold},
    {"extraLarge_bold_white", &Fonts::extraLargeFormat_bold, &Renderers::defaultRenderer},
    {"extraLarge_bold_black", &Fonts::extraLargeFormat_bold_black, &Renderers::defaultRenderer},
    {"extraLarge_bold_blue", &Fonts::extraLargeFormat_bold_blue, &Renderers::defaultRenderer},
    {"extraLarge_bold_green", &Fonts::extraLargeFormat_bold_green, &Renderers::defaultRenderer},
    {"extraLarge_bold_light-green", &Fonts::extraLargeFormat_bold_lightGreen, &Renderers::defaultRenderer},
    {"extraLarge_bold_grey", &Fonts::extraLargeFormat_bold_grey, &Renderers::defaultRenderer},
    {"extraLarge_bold_brown", &Fonts::extraLargeFormat_bold_brown, &Renderers::defaultRenderer},
    {"extraLarge_bold_orange", &Fonts::extraLargeFormat_bold_orange, &Renderers::defaultRenderer},
    {"extraLarge_bold_red", &Fonts::extraLargeFormat_bold_red, &Renderers::defaultRenderer},
    {"extraLarge_bold_yellow", &Fonts::extraLargeFormat_bold_yellow, &Renderers::defaultRenderer},
    {"extraLarge_bold_yellow-green", &Fonts::extraLargeFormat_bold_yellowGreen, &Renderers::defaultRenderer},
    {"outline_p", &Fonts::largeFormat_bold, &Renderers::primeRenderer},
    {"outline_e", &Fonts::largeFormat_bold, &Renderers::evoRenderer},
    {"callout", &Fonts::calloutFormat, nullptr},
    {"callout_bold", &Fonts::calloutFormat_bold, nullptr},
};

void skinLabel(Label& label, const LabelStyle& style) {
    label.setTextFormat(*style.format);
    if (style.renderer) label.setTextEffect(style.renderer());
}

void skinTextInput(TextInput& input) {
    input.setTextFormat(
        {Fonts::boldItalicFont, Fonts::regularFontSize, Fonts::regularFontColor, display::TextAlign::Center});
}

}  // namespace

void LabelSkins::registerStyles() {
    Theme::setDefaultStyle<Label>([](Label& label) { skinLabel(label, DEFAULT_STYLE); });
    for (const auto& style : STYLES) {
        Theme::setStyle<Label>(style.name, [&style](Label& label) { skinLabel(label, style); });
    }
    Theme::setDefaultStyle<TextInput>(&skinTextInput);
}

}  // namespace gui

/*
 * Checks what the theme gives a control for its style names: skins, font formats, text effects,
 * offsets and paddings. A shared helper names the control, places it on the interaction layer and
 * validates it, after which the tests read the result from the control itself. Textures are
 * compared by name, while the backdrop of the screen is compared by identity and disposal is
 * checked by counting live images.
 */
#include "assets/AtlasImage.h"
#include "gui/theme/Colors.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/ScrollerSkins.h"
#include "gui/toolkit.h"
#include "platform/controls/Panel.h"
#include "platform/controls/scroll/SimpleScrollBar.h"
#include "platform/display/Quad.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class ThemeTest : public support::GuiFixture {
protected:
    // The names are set before the control joins the layer, so its first validation already sees
    // them. The result is a plain reference: callers may pass a temporary Ref, and from then on it
    // is the layer that keeps the control alive.
    template <class T>
    T& styled(const std::vector<std::string>& names, Ref<T> control) {
        control->setStyleNames(names);
        layers->interactionLayer().place(*control, {.top = 10, .left = 10});
        control->validate();
        return *control;
    }

    Button& button(const std::vector<std::string>& names) { return styled(names, make<Button>(std::string(), "Go")); }

    // An absent skin and one that is not an atlas image both give an empty string, since the cast
    // yields null for either. An empty name in a table of expected values therefore means that no
    // atlas image is set.
    static std::string texture(const display::DisplayObject* skin) {
        const auto* image = dynamic_cast<const assets::AtlasImage*>(skin);
        return image ? image->textureName() : "";
    }
};

TEST_F(ThemeTest, ButtonNamesApplyInTheirOrderAndUnknownNamesLeaveTheDefault) {
    struct Case {
        std::vector<std::string> names;
        std::string up, down, disabled;
        double fontSize, labelY, iconY;
    };
    // The order of names matters because a later look replaces what an earlier one set. With
    // "small" then "red" the button is red at size 14; with "red" then "small" it is green at size
    // 10.
    const Case cases[] = {
        {{"green"},
         "hud/buttons/button_green_up",
         "hud/buttons/button_green_down",
         "hud/buttons_grey/button_green_up",
         14,
         -2,
         -1},
        {{"small", "red"},
         "hud/buttons/button_red_up",
         "hud/buttons/button_red_down",
         "hud/buttons_grey/button_red_up",
         14,
         -2,
         -1},
        {{"red", "small"},
         "hud/buttons/button_green_up",
         "hud/buttons/button_green_down",
         "hud/buttons_grey/button_green_up",
         10,
         -2,
         -1},
        {{"rarity_special"},
         "hud/buttons/button_c_up",
         "hud/buttons/button_c_down",
         "hud/buttons_grey/button_c_up",
         10,
         -2,
         -1},
        {{"primary_dark_blue"},
         "hud/buttons/button_u_up",
         "hud/buttons/button_u_down",
         "hud/buttons_grey/button_u_up",
         14,
         -1,
         -1},
        {{"slider_grey"},
         "hud/buttons/slider_button_grey_up",
         "hud/buttons/sslider_button_grey_down",
         "hud/buttons/slider_button_grey_up",
         14,
         -2,
         -1},
        {{"slider_red"},
         "hud/buttons/slider_button_red_up",
         "hud/buttons/slider_button_red_down",
         "hud/buttons/slider_button_grey_up",
         14,
         -2,
         -1},
        {{"dropDown"},
         "hud/buttons/button_green_up",
         "hud/buttons/button_green_down",
         "hud/buttons_grey/button_green_up",
         14,
         4,
         3},
        {{"back"}, "hud/buttons/button_back", "", "hud/buttons_grey/button_back", 14, 0, -2},
    };
    for (const auto& c : cases) {
        const Button& styledButton = button(c.names);
        SCOPED_TRACE(c.names.front());
        EXPECT_EQ(texture(styledButton.skin(ButtonState::Up)), c.up);
        EXPECT_EQ(texture(styledButton.skin(ButtonState::Down)), c.down);
        EXPECT_EQ(texture(styledButton.skin(ButtonState::Disabled)), c.disabled);
        EXPECT_EQ(styledButton.labelFormat().size, c.fontSize);
        EXPECT_EQ(styledButton.labelOffsetY(), c.labelY);
        EXPECT_EQ(styledButton.iconOffsetY(), c.iconY);
    }
}

TEST_F(ThemeTest, RestylingAButtonDisposesTheSkinsItHad) {
    Button& restyled = button({"primary_green"});
    // Frames run before each count, so that objects still waiting to be released do not distort
    // it.
    frames();
    const int images = core::liveObjectsByClass()["AtlasImage"];
    // Even rounds turn the button red and odd ones green. Round 5 is the last, so it ends in the
    // look it began with and the two image counts can be compared directly; a skin kept from any
    // round would raise the second.
    for (int round = 0; round < 6; ++round) {
        restyled.setStyleNames({round % 2 ? "primary_green" : "primary_red"});
        restyled.validate();
    }
    frames();
    EXPECT_EQ(core::liveObjectsByClass()["AtlasImage"], images);
    EXPECT_EQ(texture(restyled.skin(ButtonState::Up)), "hud/buttons/button_up_heal");

    // This look defines no pressed skin, so restyling must clear the old one and not merely
    // overwrite the skins that the new look brings.
    restyled.setStyleNames({"back"});
    restyled.validate();
    EXPECT_EQ(restyled.skin(ButtonState::Down), nullptr) << "the back arrow keeps no pressed skin of an earlier look";
}

TEST_F(ThemeTest, LabelsTakeTheirFormatAndOnlyTheColouredAndCalloutTextsGoWithoutShadow) {
    const auto shadow = TextRendererFactories::shadowRenderer();
    struct Case {
        std::string name;
        const display::TextFormat& format;
        display::TextEffect effect;
    };
    // A format and an effect are checked as a pair because they vary separately: "extraLarge_bold"
    // and "extraLarge_bold_white" share one format, but only the former has the shadow. An empty
    // effect stands for none. "green" alone gives a label the same result as an empty name.
    const Case cases[] = {
        {"", Fonts::regularFormat, shadow},
        {"green", Fonts::regularFormat, shadow},
        {"small_bold_green", Fonts::smallFormat_bold_green, shadow},
        {"extraLarge_bold", Fonts::extraLargeFormat_bold, shadow},
        {"extraLarge_bold_white", Fonts::extraLargeFormat_bold, {}},
        {"extraLarge_bold_light-green", Fonts::extraLargeFormat_bold_lightGreen, {}},
        {"outline_e", Fonts::largeFormat_bold, TextRendererFactories::evoRenderer()},
        {"callout", Fonts::calloutFormat, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty name is passed as a list holding one empty string, not as an empty list.
        const Label& label = styled({c.name}, make<Label>());
        EXPECT_EQ(label.textFormat(), c.format);
        EXPECT_EQ(label.textEffect(), c.effect);
    }
    // The two green formats do not share a colour: the extra large one uses green, the small one
    // brightGreen.
    EXPECT_EQ(Fonts::calloutFormat.color, Colors::blueGrey);
    EXPECT_EQ(Fonts::extraLargeFormat_bold_green.color, Colors::green);
    EXPECT_EQ(Fonts::smallFormat_bold_green.color, Colors::brightGreen);
}

TEST_F(ThemeTest, ALookThroughScreenKeepsItsOwnBackgroundAndScrollBarsLeaveTheContentSideFree) {
    auto screen = make<PanelScreen>();
    auto backdrop = make<display::Quad>(1, 1, Colors::blue);
    // The backdrop is set before the style is applied, so a style that installed its own
    // background would replace it and fail the pointer comparison below.
    screen->setBackgroundSkin(backdrop);
    styled({"lookThrough"}, screen);
    EXPECT_EQ(screen->backgroundSkin(), backdrop.get());

    auto horizontal = make<SimpleScrollBar>(X);
    styled({}, horizontal);
    // One side has no padding and the other three have 2.
    EXPECT_EQ(horizontal->padding(), (Insets{0, 2, 2, 2}));
    // Styling the bar also names its thumb, and the list must hold exactly that one name.
    EXPECT_EQ(horizontal->thumb().styleNames(),
              std::vector<std::string>{ScrollerSkins::HORIZONTAL_SIMPLE_SCROLL_BAR_THUMB});
}

}  // namespace
}  // namespace gui

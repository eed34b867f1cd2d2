#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/theme/Dimensions.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/skins.h"
#include "gui/toolkit.h"
#include "platform/controls/Theme.h"

namespace gui {

namespace {

struct Base {
    Insets padding;
    double gap;
    const display::TextFormat* format;
};

constexpr Base NORMAL{{.right = 6, .left = 5}, 5, &Fonts::buttonFormat};
constexpr Base SMALL{Insets::sides(2), 2, &Fonts::smallButtonFormat};

/// Where label and icon rest, and how far they sink when pressed.
struct Offsets {
    double labelY = 0;
    double iconY = 0;
    double iconX = 0;
    double pressDepth = 1;
};

constexpr Offsets STILL{.pressDepth = 0};
constexpr Offsets ONE{-1, -1};
constexpr Offsets TWO{-2, -1};
constexpr Offsets FOUR{4, 3};
constexpr Offsets BACK_ARROW{.iconY = -2, .iconX = -4, .pressDepth = 0};

/// Names in "hud/buttons". Unless one is given, the disabled skin is the greyed copy of the resting one.
struct Textures {
    const char* up;
    const char* down;
    const char* disabled = nullptr;
};

constexpr Textures GREEN{"button_green_up", "button_green_down"};
constexpr Textures RED{"button_red_up", "button_red_down"};
constexpr Textures COMMON{"button_c_up", "button_c_down"};
constexpr Textures UNCOMMON{"button_u_up", "button_u_down"};
constexpr Textures PRIMARY_GREEN{"button_up_heal", "button_down_heal"};
constexpr Textures PRIMARY_RED{"button_up_red", "button_down_red"};
constexpr Textures PRIMARY_BLUE{"button_up_upgrade", "button_down_upgrade"};
constexpr Textures PRIMARY_GREY{"button_up_locked", "button_down_locked"};
constexpr auto SLIDER_GREY = "slider_button_grey_up";

struct ButtonStyle {
    const char* name;
    Base base;
    Offsets offsets;
    Textures textures;
    const char* icon = nullptr;
};

constexpr ButtonStyle DEFAULT_STYLE{"", NORMAL, TWO, GREEN};
constexpr ButtonStyle STYLES[] = {
    {"small", SMALL, TWO, GREEN},
    {"red", NORMAL, TWO, RED},
    {"small_red", SMALL, TWO, RED},
    {"back", NORMAL, BACK_ARROW, {"button_back", nullptr}, "hud/icons/icon_back"},
    {"rarity_common", SMALL, TWO, COMMON},
    {"rarity_uncommon", SMALL, TWO, UNCOMMON},
    {"rarity_rare", SMALL, TWO, {"button_r_up", "button_r_down"}},
    {"rarity_epic", SMALL, TWO, {"button_e_up_details", "button_e_down_details"}},
    {"rarity_legendary", SMALL, TWO, {"button_l_up", "button_l_down"}},
    {"rarity_special", SMALL, TWO, COMMON},
    {"primary_green", NORMAL, ONE, PRIMARY_GREEN},
    {"primary_red", NORMAL, ONE, PRIMARY_RED},
    {"primary_blue", NORMAL, ONE, PRIMARY_BLUE},
    {"primary_dark_blue", NORMAL, ONE, UNCOMMON},
    {"primary_grey", NORMAL, ONE, PRIMARY_GREY},
    {"slider_green", NORMAL, TWO, {"slider_button_green_up", "slider_button_green_down", SLIDER_GREY}},
    {"slider_red", NORMAL, TWO, {"slider_button_red_up", "slider_button_red_down", SLIDER_GREY}},
    {"slider_grey", NORMAL, TWO, {SLIDER_GREY, "sslider_button_grey_down", SLIDER_GREY}},
    {"small_primary_green", SMALL, ONE, PRIMARY_GREEN},
    {"small_primary_red", SMALL, ONE, PRIMARY_RED},
    {"small_primary_blue", SMALL, ONE, PRIMARY_BLUE},
    {"small_primary_dark_blue", SMALL, ONE, UNCOMMON},
    {"small_primary_grey", SMALL, ONE, PRIMARY_GREY},
    {"menu", NORMAL, STILL, {"button_menu_up", "button_menu_down"}},
    {"dropDown", NORMAL, FOUR, GREEN},
};

const std::string COLORED = "hud/buttons/";
const std::string GREYED = "hud/buttons_grey/";

void skinBase(Button& button, const Base& base) {
    button.setPadding(base.padding);
    button.setGap(base.gap);
    button.setMinWidth(Dimensions::controlSize);
    button.setMinHeight(Dimensions::controlSize);
    button.setTouchableAsWhole({Dimensions::gridSize, Dimensions::gridSize});
    button.setIconPosition(IconPosition::Right);
    button.setLabelFormat(*base.format);
    button.setLabelEffect(TextRendererFactories::shadowRenderer());
}

void skinButton(Button& button, const ButtonStyle& style) {
    using assets::Asset;
    skinBase(button, style.base);
    button.setLabelOffsetY(style.offsets.labelY);
    button.setIconOffsetX(style.offsets.iconX);
    button.setIconOffsetY(style.offsets.iconY);
    button.setPressDepth(style.offsets.pressDepth);

    const auto& [up, down, disabled] = style.textures;
    button.setSkin(ButtonState::Up, Asset::getImage(COLORED + up));
    button.setSkin(ButtonState::Down, down ? Asset::getImage(COLORED + down) : nullptr);
    button.setSkin(ButtonState::Disabled, Asset::getImage(disabled ? COLORED + disabled : GREYED + up));
    if (style.icon) button.setDefaultIcon(Asset::getImage(style.icon));
}

Ref<LayoutGroup> makeToggleSkin(const std::string& outline) {
    auto skin = make<LayoutGroup>(AnchorLayout{});
    skin->add<AtlasImageLoader>(fill(), "hud/bkg/filter_background", SCALED);
    skin->add<AtlasImageLoader>(fill(), outline, SCALED);
    return skin;
}

void skinToggle(ToggleButton& button) {
    skinBase(button, NORMAL);
    button.setSkin(ButtonState::Up, makeToggleSkin(COLORED + "filter_area_outline"));
    button.setSkin(ButtonState::Disabled, makeToggleSkin(GREYED + "filter_area_outline"));
    button.setSkin(ButtonState::Selected, makeToggleSkin(COLORED + "filter_selected_glow"));
    button.setSkin(ButtonState::SelectedDisabled, makeToggleSkin(GREYED + "filter_selected_glow"));
}

}  // namespace

void ButtonSkins::registerStyles() {
    Theme::setDefaultStyle<Button>([](Button& button) { skinButton(button, DEFAULT_STYLE); });
    for (const auto& style : STYLES) {
        Theme::setStyle<Button>(style.name, [&style](Button& button) { skinButton(button, style); });
    }
    Theme::setDefaultStyle<ToggleButton>(&skinToggle);
}

}  // namespace gui

#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/settings/LanguageProvider.h"
#include "gui/components/settings/SettingsPopup.h"
#include "gui/components/settings/SliderComponent.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/user/LanguageVO.h"
#include "support/display.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

gui::SettingsPopup* openSettings(support::Game& game) {
    if (!game.waitForScreen("home")) return nullptr;
    auto* home = game.waitFor<gui::HomeScreen>();
    if (!home) return nullptr;
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.tap("home-settings");
    auto* popup = game.waitFor<gui::SettingsPopup>();
    if (!popup) return nullptr;
    game.waitUntil([&game, popup] { return !game.loaderShown() && popup->settings() && !popup->languages().empty(); },
                   "the settings to arrive");
    return popup;
}

TEST_F(Journey, SettingsTurnsTheSoundOff) {
    game.startAs(afterTutorial);
    auto* popup = openSettings(game);
    ASSERT_TRUE(popup);
    advance(800);
    game.screenshot("settings");

    ASSERT_TRUE(popup->settings()->sound);
    support::tap(support::centerOf(popup->soundSwitch()));
    advance(300);
    EXPECT_FALSE(popup->settings()->sound);
    EXPECT_FALSE(popup->ambientSlider().isEnabled());

    advance(800);
    game.screenshot("settings-changed");

    game.pressBack();
    ASSERT_TRUE(game.waitUntil([this] { return game.find<gui::SettingsPopup>() == nullptr; }, "the popup to close"));
}

// The opened list lies over the sound section: a tile there, in the second column, takes the tap and switches the
// texts to its language.
TEST_F(Journey, SettingsSwitchesTheLanguageFromTheOpenedList) {
    game.startAs(afterTutorial);
    auto* popup = openSettings(game);
    ASSERT_TRUE(popup);
    advance(800);
    ASSERT_EQ(popup->title(), "Settings");

    auto& dropDown = popup->languageList();
    support::tap(support::centerOf(dropDown.button()));
    ASSERT_TRUE(game.waitUntil([&dropDown] { return dropDown.opened() && !dropDown.animating(); }, "the list to open"));
    game.screenshot("settings-languages");

    auto& list = dropDown.list();
    ASSERT_EQ(list.data().size(), 9u);
    // The lowest tile of the second column lies over the sound switch.
    kernel::LanguageVO* last = nullptr;
    std::optional<display::Rect> box;
    for (const auto& entry : list.data()) {
        const auto bounds = list.getBoundsOf(*entry);
        if (!bounds || bounds->x < gui::LanguageProvider::WIDTH || (box && bounds->y <= box->y)) continue;
        last = dynamic_cast<kernel::LanguageVO*>(entry.get());
        box = bounds;
    }
    ASSERT_TRUE(last) << "the list shows one column";
    const display::Point at = list.localToGlobal({box->x + box->width / 2, box->y + box->height / 2});
    ASSERT_GT(at.y, popup->soundSwitch().boundsIn(nullptr).y);

    const std::map<std::string, std::string> titles{
        {"de", "Einstellungen"}, {"fr", "Paramètres"}, {"it", "Impostazioni"},
        {"es", "Ajustes"},       {"pl", "Ustawienia"}, {"tr", "Ayarlar"},
        {"pt", "Definições"},    {"el", "Ρυθμίσεις"},  {"lt", "Nustatymai"}};
    ASSERT_TRUE(titles.contains(last->lang()));
    const std::string wanted = titles.at(last->lang());
    support::tap(at);
    ASSERT_TRUE(game.waitUntil([popup, &wanted] { return popup->title() == wanted; }, "the texts to change"));
    EXPECT_TRUE(popup->settings()->sound) << "the tap went through the list to the switch";
    EXPECT_TRUE(dropDown.opened());
    advance(800);
    game.screenshot("settings-german");
}

}  // namespace

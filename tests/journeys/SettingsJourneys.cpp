#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/settings/SettingsPopup.h"
#include "gui/components/settings/SliderComponent.h"
#include "kernel/vo/common/SettingsVO.h"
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

}  // namespace

#include "devserver/rules/Call.h"
#include "gui/components/bonus/DailyBonusPopup.h"
#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/settings/ChangeNamePopup.h"
#include "gui/components/settings/LanguageProvider.h"
#include "gui/components/settings/SettingsPopup.h"
#include "gui/components/settings/SliderComponent.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "journeys/LayoutSweep.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/user/LanguageVO.h"
#include "platform/controls/TextInput.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/input.h"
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
    const std::string& wanted = titles.at(last->lang());
    support::tap(at);
    ASSERT_TRUE(game.waitUntil([popup, &wanted] { return popup->title() == wanted; }, "the texts to change"));
    EXPECT_TRUE(popup->settings()->sound) << "the tap went through the list to the switch";
    EXPECT_TRUE(dropDown.opened());
    advance(800);
    game.screenshot("settings-german");
    // The switches speak the new language too, without the popup being opened again.
    for (const gui::OnOffButton* toggle : {&popup->soundSwitch(), &popup->notificationsSwitch()}) {
        EXPECT_EQ(toggle->label(), kernel::localized("ui", toggle->on() ? "buttonLabel_on" : "buttonLabel_off"));
        EXPECT_NE(toggle->label(), toggle->on() ? "On" : "Off");
    }
}

// The volume follows the finger, and the store keeps what was chosen when the finger was lifted, as it keeps the
// notifications switch, across a restart.
TEST_F(Journey, SettingsKeepsTheVolumeAndTheNotificationsAcrossARestart) {
    game.startAs(afterTutorial);
    auto* popup = openSettings(game);
    ASSERT_TRUE(popup);
    advance(800);
    ASSERT_EQ(popup->settings()->fxSound, 100);
    ASSERT_TRUE(popup->settings()->notifications);

    gui::SliderComponent& fx = popup->fxSlider();
    display::Point at = support::centerOf(*fx.knob());
    const double step = (fx.width() - fx.knob()->width()) / 4;
    support::press(at);
    for (int move = 0; move < 2; ++move) {
        at.x -= step;
        support::moveFinger(at);
        advance(50);
    }
    support::lift(at);
    advance(300);
    const int chosen = popup->settings()->fxSound;
    EXPECT_LT(chosen, 100);
    EXPECT_EQ(popup->settings()->lastStoredFxSound, chosen) << "stored when the finger was lifted";

    // The switch lies below the fold: the player drags the page up first.
    display::Point drag = support::centerOf(*popup);
    support::press(drag);
    for (int move = 0; move < 10; ++move) {
        drag.y -= 25;
        support::moveFinger(drag);
        advance(16);
    }
    support::lift(drag);
    advance(1500);
    support::tap(support::centerOf(popup->notificationsSwitch()));
    advance(300);
    ASSERT_TRUE(game.find<gui::SettingsPopup>()) << "the tap hit the switch";
    EXPECT_FALSE(popup->settings()->notifications);
    game.screenshot("settings-volume-notifications");
    game.pressBack();
    ASSERT_TRUE(game.waitUntil([this] { return game.find<gui::SettingsPopup>() == nullptr; }, "the popup to close"));

    game.restart();
    popup = openSettings(game);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->settings()->fxSound, chosen);
    EXPECT_EQ(popup->fxSlider().value(), chosen);
    EXPECT_FALSE(popup->settings()->notifications);
    EXPECT_TRUE(popup->settings()->sound);
}

/// Starts a player whose tutorial that sets out on the road is still to come, and taps its slides until it asks for a
/// name; the popup once the user has arrived, or null.
gui::ChangeNamePopup* untilTheNameIsAsked(support::Game& game, support::Simulation& simulation,
                                          const devserver::DevServer::Setup& more = {}) {
    game.startAs([more](devserver::Call& call) {
        afterTutorial(call);
        call.player.tutorials = {"SettingOut"};
        if (more) more(call);
    });
    if (!game.waitForScreen("home")) return nullptr;
    // Each slide of the tutorial takes a tap, until the name popup comes.
    for (int slide = 0; slide < 5 && !game.find<gui::ChangeNamePopup>(); ++slide) {
        const bool bubble = game.waitUntil(
            [&game] {
                auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
                return game.find<gui::ChangeNamePopup>() ||
                       (tutorial && tutorial->touchArea() && tutorial->bubble().visible());
            },
            "a slide or the name popup");
        if (!bubble) return nullptr;
        if (game.find<gui::ChangeNamePopup>()) break;
        simulation.advance(500);
        const display::Rect area = *game.findAnywhere<gui::TutorialScreen>()->touchArea();
        support::tap({area.x + area.width / 2, area.y + area.height / 2});
        simulation.advance(500);
    }
    auto* popup = game.waitFor<gui::ChangeNamePopup>();
    if (!popup) return nullptr;
    if (!game.waitUntil([&game, popup] { return !game.loaderShown() && popup->user(); }, "the user to arrive"))
        return nullptr;
    return popup;
}

/// Types the name and accepts it.
void chooseName(gui::ChangeNamePopup& popup, support::Simulation& simulation, const std::string& name) {
    support::tap(support::centerOf(popup.field()));
    runtime::input().text.emit(name);
    simulation.advance(100);
    ASSERT_TRUE(popup.actionEnabled());
    ASSERT_TRUE(popup.actionButton());
    support::tap(support::centerOf(*popup.actionButton()));
}

// A player signed in with the device alone is asked for a name at the end of the tutorial that sets out on the road.
TEST_F(Journey, SettingsNameIsChosenWhenTheTutorialAsksForIt) {
    auto* popup = untilTheNameIsAsked(game, *this);
    ASSERT_TRUE(popup);
    advance(800);
    EXPECT_FALSE(popup->actionEnabled()) << "the field starts empty in the tutorial";
    game.screenshot("settings-change-name");

    support::tap(support::centerOf(popup->field()));
    runtime::input().text.emit("Nova Rider");
    advance(100);
    ASSERT_TRUE(popup->actionEnabled());
    game.screenshot("settings-change-name-typed");
    ASSERT_TRUE(popup->actionButton());
    support::tap(support::centerOf(*popup->actionButton()));
    ASSERT_TRUE(game.waitUntil([this] { return server.player().name == "Nova Rider"; }, "the server to take the name"));
    ASSERT_TRUE(game.waitUntil([this] { return !game.find<gui::ChangeNamePopup>() && !game.loaderShown(); },
                               "the popup to close"));
}

// On the first day the name is asked for while the day's bonus is still unclaimed: the two dialogs come one after the
// other, and the bonus chest opens where the player can see it.
TEST_F(Journey, SettingsNameIsAskedForBeforeTheDailyBonusIsOffered) {
    auto* popup = untilTheNameIsAsked(game, *this, [](devserver::Call& call) { call.player.bonus.claimed = false; });
    ASSERT_TRUE(popup);
    advance(3000);
    game.screenshot("settings-change-name-first-day");
    EXPECT_EQ(game.findAnywhere<gui::DailyBonusPopup>(), nullptr) << "the bonus waits while the name is chosen";

    chooseName(*popup, *this, "Nova Rider");
    auto* bonus = game.waitFor<gui::DailyBonusPopup>(20'000);
    ASSERT_TRUE(bonus) << "the bonus is offered once the name is chosen";
    EXPECT_EQ(game.findAnywhere<gui::ChangeNamePopup>(), nullptr);
    EXPECT_EQ(server.player().name, "Nova Rider");
    advance(1000);
    game.screenshot("settings-daily-bonus-first-day");

    game.tap("Claim");
    auto* opening = game.waitFor<gui::ChestOpeningScreen>();
    ASSERT_TRUE(opening);
    ASSERT_TRUE(game.waitUntil([opening] { return opening->card().reward() != nullptr; }, "the first card", 10'000));
    advance(2500);
    game.screenshot("settings-daily-bonus-first-day-opening");
    EXPECT_EQ(game.findAnywhere<gui::ChangeNamePopup>(), nullptr) << "nothing covers the chest";
    EXPECT_EQ(game.findAnywhere<gui::DailyBonusPopup>(), nullptr);
    EXPECT_TRUE(server.player().bonus.claimed);
}

// The popup and the server count a name alike. A character outside the basic plane once counted twice in the popup and
// once on the server, so that one alone turned Accept green and the server refused the name without a word.
// The name is shown to every player in the game's fonts and kept for good, so a sign that they cannot draw, such as a
// picture character outside the basic plane, is refused where it is typed, however long the name, and nothing is sent.
TEST_F(Journey, SettingsNameWithASignThatTheFontsCannotDrawIsRefusedThereAndNeverSent) {
    const std::string dragon = "\xF0\x9F\x90\x89";
    auto* popup = untilTheNameIsAsked(game, *this);
    ASSERT_TRUE(popup);
    advance(800);
    support::tap(support::centerOf(popup->field()));
    runtime::input().text.emit(" " + dragon + " ");
    advance(100);
    EXPECT_FALSE(popup->actionEnabled());
    EXPECT_TRUE(popup->hint().visible());
    const std::string undrawable = popup->hint().text();
    runtime::input().text.emit("Nova " + dragon);
    advance(100);
    EXPECT_FALSE(popup->actionEnabled()) << "Accept would send a name that shows a box where its sign stands";
    EXPECT_EQ(popup->hint().text(), undrawable);
    ASSERT_TRUE(popup->actionButton());
    support::tap(support::centerOf(*popup->actionButton()));
    advance(1000);
    EXPECT_FALSE(lists::contains(server.callNames(), "UserService/setName"));

    popup->field().setText("");
    chooseName(*popup, *this, "Nova");
    ASSERT_TRUE(game.waitUntil([&] { return server.player().name == "Nova"; }, "the server to take it"));
    ASSERT_TRUE(game.waitUntil([this] { return !game.find<gui::ChangeNamePopup>() && !game.loaderShown(); },
                               "the popup to close"));
}

/// Where a newcomer chose a name of spaces, and the two languages that the popup is looked at in besides, in windows
/// of a phone's proportions.
constexpr sweep::Place NAME_PLACES[] = {
    {{"20x9", 600, 270}, "en-US"}, {{"16x9", 480, 270}, "de-DE"}, {{"4x3", 360, 270}, "el-GR"}};

class SettingsNameOfSpaces : public Journey, public testing::WithParamInterface<sweep::Place> {
protected:
    SettingsNameOfSpaces() {
        const auto& [shape, language] = GetParam();
        game.window = std::pair{shape.width, shape.height};
        runtime::device().preferredLanguages = {language};
    }

    std::string shapeName() const { return std::get<0>(GetParam()).name; }
};

// The server takes a name without the spaces around it. A name of spaces alone once turned Accept green, and Accept
// then sent a name that the server refused without a word: now Accept stays grey and the hint says why, until two
// characters stand beside the spaces.
TEST_P(SettingsNameOfSpaces, LeavesAcceptGreyAndSaysWhyUntilTwoCharactersStandBesideThem) {
    auto* popup = untilTheNameIsAsked(game, *this);
    ASSERT_TRUE(popup);
    advance(800);
    support::tap(support::centerOf(popup->field()));
    runtime::input().text.emit("   ");
    advance(800);
    game.screenshot("settings-change-name-spaces-" + shapeName());
    EXPECT_FALSE(popup->actionEnabled()) << "Accept would send a name that the server refuses";
    EXPECT_TRUE(popup->hint().visible());
    EXPECT_EQ(popup->hint().text(), kernel::localized("ui", "changeNameBlankHint", {gui::ChangeNamePopup::MINIMUM}));
    ASSERT_TRUE(popup->actionButton());
    support::tap(support::centerOf(*popup->actionButton()));
    advance(1000);
    EXPECT_FALSE(lists::contains(server.callNames(), "UserService/setName"));

    support::tap(support::centerOf(popup->field()));
    runtime::input().text.emit("Nova ");
    advance(100);
    ASSERT_TRUE(popup->actionEnabled());
    EXPECT_FALSE(popup->hint().visible());
    support::tap(support::centerOf(*popup->actionButton()));
    ASSERT_TRUE(game.waitUntil([this] { return server.player().name == "Nova"; }, "the server to take the name"));
    ASSERT_TRUE(game.waitUntil([this] { return !game.find<gui::ChangeNamePopup>() && !game.loaderShown(); },
                               "the popup to close"));
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, SettingsNameOfSpaces, testing::ValuesIn(NAME_PLACES),
                         [](const testing::TestParamInfo<sweep::Place>& info) { return std::get<0>(info.param).name; });

}  // namespace

/*
 * Runs the home screen with its map and mediators in a small module, over a world of two
 * continents of which the first has eight stages. The fixture builds that world and names the
 * messages to be recorded; start() then sends the opening messages in order and returns the
 * screen. Tests go on by sending notifications through the module or the kernel, let time pass
 * with advance(), and read the screen or the recorded messages. Recorded counts run on through a
 * test, so later expectations include what came before. Derived fixtures repeat the layout checks
 * at other view widths.
 */
#include "assets/Asset.h"
#include "gui/GUINotifications.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/LocationIconProvider.h"
#include "gui/components/map/MapScreen.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/core/ScreenMediator.h"
#include "gui/view/home/HomeScreenMediator.h"
#include "gui/view/home/homeCommands.h"
#include "gui/view/map/MapScreenMediator.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/HomeNotificator.h"
#include "kernel/vo/quest/StoryVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentMapVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/samples.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

/// The part of the GUI module that the home screen needs: its commands, the screen stack and the shared state.
class HomeModule final : public mvc::Module {
public:
    explicit HomeModule(DisplayLayers& layers) : Module("MODULE_HOME"), layers_(layers) {}

private:
    // The screen mediator is attached here, when the module starts, so that it is in place before
    // a test sends SHOW_HOME_SCREEN. The kernel scope is joined because the tests answer the
    // screen through sendKernel.
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mediate<ScreenMediator>(layers_->screenLayer());
        mapHomeCommands(*this);
    }

    // Held as a Ref although the constructor takes a plain reference, so the layers live at least
    // as long as this module.
    Ref<DisplayLayers> layers_;
};

class HomeScreenTest : public support::GuiFixture {
protected:
    // The height is fixed at 250 and only the width varies: 446 gives about 16:9, 333 gives 4:3
    // and 555 gives about 20:9.
    explicit HomeScreenTest(double width = 446) : GuiFixture(width, 250) {
        support::installBuiltAtlases(*this, {"map", "map_1_1", "locations_1_1"});
        // Placeholders count from zero: {0} takes the level and {1} the location. The texts are
        // kept this short so that a test can spell out the result.
        addTexts("callouts",
                 "continentLockedBy_level=From level {0}\ncontinentLockedBy_level_location_known={1} first");
        // A count of zero says something only about a message that is watched, so a test that
        // expects silence needs its message in one of these two lists.
        messages->watch(KernelNotifications::REQUEST_DAILY_BONUS, KernelNotifications::REQUEST_CHAMBER,
                        KernelNotifications::SET_CURRENT_CONTINENT, KernelNotifications::STORY_MAP_STAGE_UNLOCKED,
                        KernelNotifications::STORY_MAP_STAGE_ACCOMPLISHED);
        // These are recorded inside the home module, unlike the kernel messages above.
        messages->watchInside(*home, GUINotifications::SHOW_DAILY_BONUS_POPUP, GUINotifications::SWITCH_CONTINENT,
                              GUINotifications::SHOW_DOWNLOAD_POPUP, GUINotifications::SHOW_LEADERBOARD_POPUP,
                              GUINotifications::SCREEN_REACTIVATED, GUINotifications::CHECK_NOTIFICATION_HANDLING);
        // Level 3 is what the tests reckon with: continent 1_1 opens at level 1 and 1_2 at level
        // 11, so the first is open and the second locked.
        person->setLevel(3);
        world->map.set("1_1", entry("1_1", 1, false));
        world->map.set("1_2", entry("1_2", 11, false));
        world->continents.set("1_1", continent);
        // Stage n asks for level n. At level 3 the stages 1_1_1 to 1_1_3 are open and 1_1_4 to
        // 1_1_8 closed.
        for (int number = 1; number <= 8; ++number) {
            const auto id = "1_1_" + std::to_string(number);
            kernel::CombatLocationConfig config{.levelRestriction = make<kernel::RestrictionByLevel>(user, number)};
            continent->stages.set(id, make<kernel::StageVO>(*continent, id, config));
        }
        // Comes after the loop, so that the stages exist when their positions are applied.
        continent->applyPositions(support::builtContentFile("assets/properties/positions/continent_1_1.properties"));
    }

    // Builds an entry that opens at the given level. Tests change a continent's conditions by
    // setting a new entry under the same id and then calling updateMapButton().
    Ref<kernel::ContinentMapVO> entry(const std::string& id, int level, bool withoutContent,
                                      const std::string& unlockLocation = {}) {
        return make<kernel::ContinentMapVO>(id, *make<kernel::RestrictionByLevel>(user, level), unlockLocation,
                                            *make<kernel::RestrictionByFlag>(withoutContent), display::Point{});
    }

    /// Shows the home screen as the start-up does, and answers what it asks for.
    HomeScreen& start() {
        home->send(GUINotifications::SHOW_HOME_SCREEN);
        // Lets the request take effect before the screen is looked up in the next line.
        advance(0);
        auto* screen = find<HomeScreen>();
        // Throws because GoogleTest's fatal assertions work only in functions that return void,
        // and this one returns a reference.
        if (!screen) throw std::runtime_error("No home screen");
        // The user and the continent are sent only once the screen exists to receive them, the
        // user first.
        messages->sendKernel(KernelNotifications::RESPONSE_USER, user.get());
        messages->sendKernel(KernelNotifications::RESPONSE_CONTINENT, continent.get());
        home->send(GUINotifications::HIDE_LOADER);  // What the loading screen does once it has nothing to wait for.
        // Gives the opening of the screen time to run, so that tests read and tap a settled
        // layout.
        advance(2500);
        return *screen;
    }

    /// The map centres its marker in the room that the controls leave free, so that the stage it stands at and the
    /// stages on either side of it are not under the menu row or the side buttons.
    void expectStagesAroundTheMarkerClearOfControls(const std::string& shape) {
        // Must come before start(): at level 1 only stage 1_1_1 is open, which fixes where the
        // marker stands.
        person->setLevel(1);
        auto& screen = start();
        const auto& map = screen.map();
        // A fatal assertion leaves only this helper, not the test that called it. That is enough
        // here, as the callers do nothing after the call.
        ASSERT_NE(map.locatorLocation(), nullptr);
        EXPECT_EQ(map.locatorLocation()->id(), "1_1_1") << "the one open stage";
        // The marker stands at the first stage, so its one neighbour is the second.
        for (int number = 1; number <= 2; ++number) {
            const Ref<kernel::StageVO> place = continent->stages.get("1_1_" + std::to_string(number));
            LocationIconProvider* shown = nullptr;
            // The provider is found by the stage it shows, not by index, so the order in which the
            // map creates its providers does not matter. The cast throws if a provider is of
            // another kind.
            for (int index = 0; index < map.environment().numProviders(); ++index) {
                auto& provider = dynamic_cast<LocationIconProvider&>(map.environment().providerAt(index));
                if (provider.location() == place.get()) shown = &provider;
            }
            ASSERT_NE(shown, nullptr);
            // Where a player touches the stage: the middle of its tap area, which must not be under a control.
            const Rect area = shown->layer(LocationIconProvider::Layer::TapArea)->boundsIn(nullptr);
            const Point middle{area.x + area.width / 2, area.y + area.height / 2};
            for (const char* kind : {"monsters", "arena", "chamber", "shop", "leaderboard", "settings", "continent"}) {
                // Measured with the same null argument as the tap area, so the rectangle and the
                // point share one coordinate space.
                const Rect control = screen.menuButton(kind)->boundsIn(nullptr);
                EXPECT_FALSE(control.contains(middle)) << "stage " << number << " lies under " << kind;
            }
        }
        screenshot("home-stages-" + shape);
    }

    // Members are initialised in the order they are declared, before the constructor body runs.
    // The user takes the person and the continent takes the world, so neither may move above what
    // it needs.
    Ref<HomeModule> home = make<HomeModule>(*layers);
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<kernel::WorldVO> world = make<kernel::WorldVO>("1");
    Ref<kernel::ContinentVO> continent = make<kernel::ContinentVO>(world, "1_1");
};

TEST_F(HomeScreenTest, ShowsTheMapUnderTheMenuAndAsksForWhatItShows) {
    auto& screen = start();
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_DAILY_BONUS), 1);
    EXPECT_EQ(screen.map().continent(), continent.get());
    EXPECT_EQ(screen.map().environment().numProviders(), 8);
    // The continent button is left out because its visibility depends on the next continent;
    // another test covers it.
    for (const char* kind : {"monsters", "arena", "chamber", "shop", "leaderboard", "settings"}) {
        ASSERT_NE(screen.menuButton(kind), nullptr) << kind;
        EXPECT_TRUE(screen.menuButton(kind)->visible()) << kind;
    }
    // The arena button is shown but cannot be used, which is why visibility and enabling are
    // checked apart.
    EXPECT_FALSE(screen.menuButton("arena")->isEnabled());

    // A real tap on the button, so the way from touch to notification is covered as well.
    tapOn(*screen.menuButton("leaderboard"));
    EXPECT_EQ(messages->count(GUINotifications::SHOW_LEADERBOARD_POPUP), 1);
    screenshot("home");
}

TEST_F(HomeScreenTest, TheDailyBonusOpensOnlyOverAVisibleHomeScreenAndOnlyUnclaimed) {
    auto& screen = start();
    const auto bonus = make<kernel::DailyBonusVO>();
    // Hides the screen before the bonus arrives. The bonus is unclaimed, so only the hidden screen
    // can hold the popup back.
    home->send(GUINotifications::SCREEN_HIDDEN, std::string("home"));
    bonus->setSupplied(false);
    messages->sendKernel(KernelNotifications::RESPONSE_DAILY_BONUS, bonus.get());
    EXPECT_EQ(messages->count(GUINotifications::SHOW_DAILY_BONUS_POPUP), 0);
    // Showing the screen does not bring up the bonus that was turned away: the count stays 0 until
    // a new response arrives.
    home->send(GUINotifications::SCREEN_SHOWN, std::string("home"));
    EXPECT_EQ(messages->count(GUINotifications::SHOW_DAILY_BONUS_POPUP), 0);

    messages->sendKernel(KernelNotifications::RESPONSE_DAILY_BONUS, bonus.get());
    EXPECT_EQ(messages->count(GUINotifications::SHOW_DAILY_BONUS_POPUP), 1);
    // Now the screen is visible and only the claimed bonus holds the popup back, so the total
    // stays at 1.
    bonus->setSupplied(true);
    messages->sendKernel(KernelNotifications::RESPONSE_DAILY_BONUS, bonus.get());
    EXPECT_EQ(messages->count(GUINotifications::SHOW_DAILY_BONUS_POPUP), 1);

    // The bonus outranks the chests and the monsters: one suggestion at a time.
    kernel::HomeNotificator::instance().setBonusCount(1);
    kernel::HomeNotificator::instance().setChestCount(1);
    kernel::HomeNotificator::instance().setMonsterCount(1);
    // The screen takes up the new counts as time passes, so nothing can be read from it before
    // this.
    advance(200);
    EXPECT_TRUE(screen.bonusVisible());
    EXPECT_FALSE(screen.chamberPulses());
    EXPECT_FALSE(screen.monstersPulse());
    // With the bonus gone the chests are next in rank, and the chamber button pulses although the
    // monster count is still 1 as well.
    kernel::HomeNotificator::instance().setBonusCount(0);
    advance(200);
    EXPECT_FALSE(screen.bonusVisible());
    EXPECT_TRUE(screen.chamberPulses());
}

TEST_F(HomeScreenTest, TheContinentButtonLeadsOnlyWhereThePlayerMayGo) {
    auto& screen = start();
    // From 1_1 the next continent is 1_2. It asks for level 11 and the player has 3, so the button
    // is disabled and {0} becomes 11 in the callout.
    ASSERT_EQ(screen.nextContinent(), world->map.get("1_2").get());
    EXPECT_FALSE(screen.continentButton().isEnabled());
    EXPECT_EQ(screen.continentCallout(), "From level 11");

    // The same level, but now with a location to unlock first, which selects the other text. Its
    // {1} is filled with an empty name here, so the callout is just " first".
    world->map.set("1_2", entry("1_2", 11, false, "s_1_1_8"));
    // The entry was replaced behind the screen's back; this call makes the button read it again.
    screen.updateMapButton();
    EXPECT_EQ(screen.continentCallout(), localized("callouts", "continentLockedBy_level_location_known", {"11", ""}));

    // Level 12 meets the required 11, and the new entry names no location to unlock, so both
    // conditions are out of the way.
    person->setLevel(12);
    world->map.set("1_2", entry("1_2", 11, false));
    screen.updateMapButton();
    ASSERT_TRUE(screen.continentButton().isEnabled());
    // Raises the button's signal directly with the entry it would carry, so the test covers the
    // answer to the signal and not the tap.
    screen.onSwitchContinent.execute(screen.nextContinent());
    // The continent's files are not installed: the player is offered the download instead.
    EXPECT_EQ(messages->count(GUINotifications::SHOW_DOWNLOAD_POPUP), 1);
    EXPECT_EQ(messages->count(GUINotifications::SWITCH_CONTINENT), 0);

    // The player's level still suffices. Only the flag for missing content differs, and it hides
    // the button instead of disabling it.
    world->map.set("1_2", entry("1_2", 11, true));
    screen.updateMapButton();
    EXPECT_FALSE(screen.menuButton("continent")->visible());
}

TEST_F(HomeScreenTest, AReactivatedHomeScreenThatKeptItsAtlasesAnswersAtOnceAndHoldsThemOnce) {
    start();
    // Sent to a screen that is already active. The answer is expected without any advance(),
    // because the atlases are still held.
    home->send(GUINotifications::SCREEN_REACTIVE, std::string("home"));
    EXPECT_EQ(messages->count(GUINotifications::SCREEN_REACTIVATED), 1);

    // Leaving and returning with no time in between must not make the screen take its atlases a
    // second time; the end of the test checks that.
    home->send(GUINotifications::SCREEN_INACTIVE, std::string("home"));
    home->send(GUINotifications::SCREEN_REACTIVE, std::string("home"));
    advance(0);
    EXPECT_EQ(messages->count(GUINotifications::SCREEN_REACTIVATED), 2);

    // Given up once, the map's atlases are freed: no interest was taken twice.
    home->unmediate(*find<HomeScreen>());
    // Lets the removal take effect first. A second hold on the atlas would still keep the texture,
    // and the lookup below would find it.
    advance(0);
    EXPECT_EQ(assets::Asset::getTexture("map/environment/stage_icon_circle"), nullptr);
}

TEST_F(HomeScreenTest, TheMenuMusicIsAskedForOnceAndEndsWithTheHomeScreen) {
    // Has to be written before the screen asks for it: the file name without its extension is the
    // name checked below.
    writePackageFile("data/sounds/screen.mp3", support::silentSound(1000));
    auto& music = kernel::SoundManager::instance().ambient();
    music.setVolume(1);
    start();
    home->send(GUINotifications::SPLASH_REMOVED);
    advance(100);
    ASSERT_TRUE(music.onAir("screen"));

    // Reactivated while still active, and reactivated before the delayed stop: neither asks for the music again.
    home->send(GUINotifications::SCREEN_REACTIVE, std::string("home"));
    home->send(GUINotifications::SCREEN_INACTIVE, std::string("home"));
    // Short enough to stay within the delay of the stop. The longer wait after the reactivation
    // would let a stop that was not called off take effect, and the music would be off the air.
    advance(50);
    home->send(GUINotifications::SCREEN_REACTIVE, std::string("home"));
    advance(200);
    EXPECT_TRUE(music.onAir("screen"));

    // One stop for the one request: the music does not play on under the next screen.
    home->unmediate(*find<HomeScreen>());
    // The stop is delayed, so the music is checked only after some time has passed.
    advance(100);
    EXPECT_FALSE(music.onAir("screen"));
}

TEST_F(HomeScreenTest, ARemovedHomeScreenLeavesTheStackAndIsFreed) {
    start();
    home->unmediate(*find<HomeScreen>());
    // Lets the removal finish, so that neither the stack nor a pending step still holds the
    // screen.
    advance(0);
    EXPECT_EQ(layers->screenLayer().screen(ScreenMediator::ROOT_ID), nullptr);
    // With no screen left the active id is an empty string.
    EXPECT_EQ(layers->screenLayer().activeScreenID(), "");
    // Looks for living objects by class name. The names below must follow the classes if those are
    // renamed, since an unknown name is not found either.
    const auto live = core::liveObjectsByClass();
    for (const char* name : {"HomeScreen", "MapScreen"}) EXPECT_FALSE(live.contains(name)) << name << " stays alive";
}

TEST_F(HomeScreenTest, AGroupingScreenClearedByANotificationBringsTheHomeScreenBack) {
    auto& screen = start();
    home->send(GUINotifications::GROUPING_SCREEN_SHOWN);
    EXPECT_FALSE(screen.visible());
    // Kept because opening the screen may already have sent this message; only the difference
    // counts below.
    const int checks = messages->count(GUINotifications::CHECK_NOTIFICATION_HANDLING);
    // The stack is cleared for a notification: the grouping screen goes without "HIDE_GROUPING_SCREEN".
    home->send(GUINotifications::GROUPING_SCREEN_HIDDEN);
    EXPECT_TRUE(screen.visible());
    EXPECT_EQ(messages->count(GUINotifications::CHECK_NOTIFICATION_HANDLING), checks + 1);  // The map's return runs.
}

TEST_F(HomeScreenTest, TheMapAnnouncesUnlockedStagesOnlyOnceStoriesAreReleased) {
    start();
    EXPECT_EQ(messages->count(KernelNotifications::STORY_MAP_STAGE_UNLOCKED), 0);
    messages->sendKernel(KernelNotifications::STORY_SYSTEM_START, {});
    // Stage 3 opened at the player's level: announced among the new ones first, and again with all open ones.
    const auto ids = messages->payloads(KernelNotifications::STORY_MAP_STAGE_UNLOCKED);
    // At level 3 the newly opened stage 1_1_3 is announced alone, then the open stages 1_1_1,
    // 1_1_2 and 1_1_3: one and three make four.
    ASSERT_EQ(ids.size(), 4U);
    EXPECT_EQ(ids.front().text, "1_1_3");

    // 1_1 is already the current continent, so switching to it must not set it again.
    home->send(GUINotifications::SWITCH_CONTINENT, std::string("1_1"));
    EXPECT_EQ(messages->count(KernelNotifications::SET_CURRENT_CONTINENT), 0);
    // The spot lies on another continent. Its id without the last part, 1_2 out of 1_2_4, is the
    // continent that gets set.
    messages->sendKernel(KernelNotifications::MAP_FOCUS_ON_SPOT, std::string("1_2_4"));
    EXPECT_EQ(messages->last(KernelNotifications::SET_CURRENT_CONTINENT), "1_2");
}

TEST_F(HomeScreenTest, AFightWonElsewhereIsAnnouncedAtEachReturnUntilItsStoryShows) {
    start();
    // Each call shows the screen once more and returns the running total, so a rise by one means
    // one new announcement and an unchanged number means none.
    const auto shown = [this] {
        home->send(GUINotifications::SCREEN_SHOWN, std::string("home"));
        return messages->count(KernelNotifications::STORY_MAP_STAGE_ACCOMPLISHED);
    };
    // The win must arrive while the screen is hidden: it is kept and not announced until the
    // screen is shown again.
    home->send(GUINotifications::SCREEN_HIDDEN, std::string("home"));
    messages->sendKernel(KernelNotifications::CACHE_STORY_LOCATION_ACCOMPLISHED,
                         kernel::NoteVO::kernel(KernelNotifications::STORY_MAP_STAGE_ACCOMPLISHED, {"1_1_2"}));
    EXPECT_EQ(messages->count(KernelNotifications::STORY_MAP_STAGE_ACCOMPLISHED), 0);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(shown(), 2);

    // The story carries the same stage id as the stored win. Once it shows, the win is no longer
    // announced and the total stays at 2.
    const auto story = make<kernel::StoryVO>("Victory", "MAP_STAGE_ACCOMPLISHED", 0, "1_1_2");
    messages->sendKernel(KernelNotifications::SHOW_STORY, story.get());
    EXPECT_EQ(shown(), 2);
}

/// The map keeps its places out from under the controls laid over it, and leaves them under a counter sooner than under
/// what takes a tap: what it counts as a counter must take none. The level bar opens the avatar.
TEST_F(HomeScreenTest, WhatTheMapCountsAsACounterTakesNoTap) {
    auto& screen = start();
    // One counter serves all three signals, as it does not matter which of them a tap sets off.
    int raised = 0;
    screen.onAvatar.add(unowned([&] { ++raised; }));
    screen.onBalance.add(unowned([&](kernel::CurrencyE) { ++raised; }));
    screen.onMenu.add(unowned([&](const std::string&) { ++raised; }));
    int counters = 0;
    for (const auto& cover : screen.map().covers()) {
        // Skips what is meant to take taps, and covers with no control to tap on.
        if (cover.takesTaps || !cover.control) continue;
        ++counters;
        tapOn(*cover.control);
        advance(100);
        EXPECT_EQ(raised, 0) << "a tap on the " << cover.control->className() << " at "
                             << cover.control->boundsIn(nullptr).x;
        // Reset so that one failing cover does not make the following ones fail too.
        raised = 0;
    }
    // Without this the test would pass if the loop skipped every cover.
    EXPECT_GT(counters, 0);
}

/// A tablet's view, 4:3: the menu still fits between the edges.
class HomeScreenOnTabletTest : public HomeScreenTest {
protected:
    HomeScreenOnTabletTest() : HomeScreenTest(333) {}
};

TEST_F(HomeScreenOnTabletTest, KeepsEveryButtonOnTheScreen) {
    auto& screen = start();
    for (const char* kind : {"monsters", "arena", "chamber", "shop", "leaderboard", "settings", "continent"}) {
        const auto box = screen.menuButton(kind)->boundsIn(nullptr);
        EXPECT_GE(box.x, 0) << kind;
        // 333 is the view width given to the fixture above, and the two must change together.
        EXPECT_LE(box.x + box.width, 333) << kind;
    }
    // The menu row ends before the continent button rather than reach under it.
    const auto shop = screen.menuButton("shop")->boundsIn(nullptr);
    EXPECT_LE(shop.x + shop.width, screen.menuButton("continent")->boundsIn(nullptr).x);
    screenshot("home-4x3");
}

TEST_F(HomeScreenTest, TheStagesAroundTheMarkerLieClearOfTheControlsOnAPhone) {
    expectStagesAroundTheMarkerClearOfControls("16x9");
}

TEST_F(HomeScreenOnTabletTest, TheStagesAroundTheMarkerLieClearOfTheControlsOnATablet) {
    expectStagesAroundTheMarkerClearOfControls("4x3");
}

/// A tall phone's view, 20:9.
class HomeScreenOnTallPhoneTest : public HomeScreenTest {
protected:
    // 555 by 250 is 2.22, the same as 20 to 9.
    HomeScreenOnTallPhoneTest() : HomeScreenTest(555) {}
};

TEST_F(HomeScreenOnTallPhoneTest, TheStagesAroundTheMarkerLieClearOfTheControls) {
    expectStagesAroundTheMarkerClearOfControls("20x9");
}

// The menu's texts come from each language's bundle; the saved pictures show how they fit.
TEST_F(HomeScreenTest, EveryLanguageLabelsTheMenu) {
    // The screen is opened once and the language changes under it, so labels already on display
    // have to follow.
    start();
    auto& resources = kernel::ResourceManager::getInstance();
    const std::map<std::string, std::string> soon{
        {"en_US", "Soon"},    {"de_DE", "Bald"},    {"fr_FR", "Bientôt"},  {"it_IT", "Presto"},  {"es_ES", "Pronto"},
        {"pl_PL", "Wkrótce"}, {"tr_TR", "Yakında"}, {"pt_PT", "Em breve"}, {"el_GR", "Σύντομα"}, {"lt_LT", "Netrukus"}};
    for (const auto& [locale, text] : soon) {
        // English stays second as the fallback for texts that a language lacks. The locales are
        // set before the bundles are added, and the chain only afterwards, when the texts are
        // there to be looked up.
        resources.setLocales({locale, "en_US"});
        for (const auto* bundle : {"ui", "generic"}) {
            resources.addBundle(*make<kernel::ResourceBundle>(
                locale, bundle, support::builtContentFile("locale/" + locale + "/" + bundle + ".properties")));
        }
        resources.setLocaleChain({locale, "en_US"});
        // Lets the labels take the new texts and the layout come to rest before the search and the
        // picture.
        settle();
        EXPECT_TRUE(findText(text)) << locale;
        screenshot("home-" + locale);
    }
}

}  // namespace
}  // namespace gui

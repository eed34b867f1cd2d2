#include "devserver/rules/Call.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/leaderboard/LeaderboardPopup.h"
#include "gui/components/map/LocationIconProvider.h"
#include "gui/components/map/MapLocators.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "platform/controls/Callout.h"
#include "platform/runtime/Device.h"
#include "support/display.h"
#include "support/gui/LayoutCheck.h"
#include "support/journey/Journey.h"
#include "support/journey/Place.h"
#include "support/journey/fights.h"
#include "support/journey/tutorials.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

/// Long enough for a new map to scroll to the marker and switch its taps on.
struct MapScreenDelays {
    static constexpr double SETTLE_MS = 2500;
};

TEST_F(Journey, MapFromHomeToAStage) {
    game.startAs(afterTutorial);
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.screenshot("map-home");

    game.tap("home-leaderboard");
    game.waitFor<gui::LeaderboardPopup>();
    game.waitUntil([this] { return !game.loaderShown(); }, "the leaderboard to arrive");
    advance(MapScreenDelays::SETTLE_MS);
    game.screenshot("map-leaderboard");
    game.pressBack();
    game.waitUntil([this] { return !game.find<gui::LeaderboardPopup>(); }, "the leaderboard to close");

    game.tap("MAP_STAGE_PROVIDER_1_1_1");
    // The stage opens its grouping screen, which holds the loading screen until its data are there.
    game.waitUntil([this] { return game.find<gui::GroupingScreen>() && !game.loaderShown(); }, "the grouping screen");
}

TEST_F(Journey, MapHarvestsASpotAndSwitchesToTheNextContinent) {
    game.startAs([](devserver::Call& call) {
        support::players::veteran(call);
        call.player.locations["b1_1_1"].defeated = true;  // The boss opens the way to the next continent.
    });
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.screenshot("map-veteran");

    // The premium spot lies below the view: the player drags the map up to it.
    const display::Point start{330, 150};
    support::press(start);
    for (int step = 1; step <= 10; ++step) {
        advance(16);
        support::moveFinger({start.x, start.y - step * 13.0});
    }
    support::lift({start.x, start.y - 130});
    game.waitUntil([home] { return !home->map().isScrolling(); }, "the map to stop");
    game.screenshot("map-dragged");
    game.tap("MAP_SPOT_PROVIDER_1_1_2");
    game.waitUntil([this] { return lists::contains(server.callNames(), "UniverseService/harvestSpot"); },
                   "the harvest to reach the server");
    game.waitUntil([this] { return !game.loaderShown(); }, "the harvest to come back");

    game.tap("home-continent");
    game.waitUntil([home] { return home->map().continent() && home->map().continent()->id() == "1_2"; },
                   "the next continent");
    // The marker moves to the best stage that the new map offers, and the map scrolls to it.
    game.waitUntil([home] { return home->map().lastLocation == "s_1_2_1"; }, "the marker on the new map");
    advance(MapScreenDelays::SETTLE_MS);
    game.screenshot("map-next-continent");
}

/// The icon of that location on any of the map's three layers, or null.
gui::LocationIconProvider* iconOf(gui::MapScreen& map, const std::string& locationId) {
    gui::LocationIconProvider* found = nullptr;
    for (auto* list : {&map.ground(), &map.environment(), &map.sky()}) {
        list->informProviders<gui::LocationIconProvider>([&](gui::LocationIconProvider& provider) {
            if (provider.location() && provider.location()->id() == locationId) found = &provider;
        });
    }
    return found;
}

TEST_F(Journey, MapUnlocksTheNextStageAfterAWinAndWalksTheMarkerThere) {
    game.startAs(afterTutorial);
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    auto* next = iconOf(home->map(), "1_1_3");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->lockState(), gui::LocationIconProvider::LockState::Locked)
        << "the third stage waits for a win at the second";

    auto* over = support::winFightAt(game, "MAP_STAGE_PROVIDER_1_1_2");
    ASSERT_TRUE(over) << "the journey needs a won fight";
    const display::Point markerBefore = home->map().locator().position();
    game.tap("COMBAT_OVER_MAP_BUTTON");
    ASSERT_TRUE(game.waitForScreen("home"));

    // Back on the map, the marker walks to the stage that the win opened, and that stage plays its unlock on arrival.
    game.waitUntil([home] { return home->map().lastLocation == "s_1_1_3"; }, "the marker's new place");
    EXPECT_FALSE(home->map().tapsEnabled()) << "taps wait for the unlock sequence";
    game.waitUntil([&] { return home->map().locator().position() != markerBefore; }, "the marker to walk");
    next = iconOf(home->map(), "1_1_3");
    ASSERT_TRUE(next);
    game.waitUntil([next] { return next->showedUnlock(); }, "the unlock of the third stage");
    EXPECT_EQ(next->lockState(), gui::LocationIconProvider::LockState::Open);
    advance(700);
    game.screenshot("map-unlocking");
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps again");
    advance(1000);
    game.screenshot("map-unlocked");
    const auto* stage = home->map().locatorLocation();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->id(), "1_1_3");
}

}  // namespace

namespace {

using support::Journey;

using support::Place;

/// The shapes and languages where a newcomer met the map's dead ends, in windows of a phone's proportions.
constexpr Place PLACES[] = {{"16x9", 480, 270, "en-US"}, {"4x3", 360, 270, "de-DE"}, {"20x9", 600, 270, "en-US"}};

class MapDeadEnds : public Journey, public testing::WithParamInterface<Place> {
protected:
    MapDeadEnds() {
        game.window = std::pair{GetParam().width, GetParam().height};
        runtime::device().preferredLanguages = {GetParam().language};
    }

    gui::HomeScreen* mapTakingTaps() {
        if (!game.waitForScreen("home")) return nullptr;
        auto* home = game.waitFor<gui::HomeScreen>();
        if (home) game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
        return home;
    }

    std::string shot(const std::string& name) const { return name + "-" + GetParam().name; }
    void screenshot(const std::string& name) { game.screenshot(shot(name)); }

    bool tipShown() const { return game.findAnywhere<gui::TutorialScreen>() != nullptr; }
};

/// The first win at the second stage opens the first spot, whose tip belongs to the map. Coming back from the team
/// screen that "Again" opened over the result once opened the tip over the result instead: its second slide waited
/// for a touch on the spot beneath, and swallowed every other touch and the back key for good.
TEST_P(MapDeadEnds, AgainAndBackLeaveTheResultAnsweringAndKeepTheSpotsTipForTheMap) {
    game.startAs([](devserver::Call& call) {
        support::players::afterTutorial(call);
        call.player.tutorials = {"Harvest"};
    });
    ASSERT_TRUE(mapTakingTaps());
    game.dragIntoReach("MAP_STAGE_PROVIDER_1_1_2");
    ASSERT_TRUE(support::winFightAt(game, "MAP_STAGE_PROVIDER_1_1_2")) << "the journey needs a won fight";

    for (int round = 0; round < 2; ++round) {
        game.tap("COMBAT_OVER_AGAIN_BUTTON");
        game.waitUntil([this] { return game.find<gui::GroupingScreen>() && !game.loaderShown(); }, "the team screen");
        game.pressBack();
        game.waitUntil([this] { return !game.find<gui::GroupingScreen>(); }, "the team screen to go");
        advance(MapScreenDelays::SETTLE_MS * 2);
        EXPECT_FALSE(tipShown()) << "a tip of the map over the result, round " << round;
        ASSERT_TRUE(game.find<gui::CombatOverScreen>());
    }
    screenshot("dead-ends-result-after-back");

    // The result still answers, and the map shows its tip once it is up, as the first time it shows the spot.
    game.tap("COMBAT_OVER_MAP_BUTTON");
    ASSERT_TRUE(game.waitForScreen("home"));
    game.waitUntil([this] { return tipShown() && !game.loaderShown(); }, "the spot's tip on the map");
    ASSERT_TRUE(
        support::tapWhatTheTutorialShows(game, *this, "the tip's first words", shot("dead-ends-tip-words"), false));
    ASSERT_TRUE(support::tapWhatTheTutorialShows(game, *this, "the spot to be shown", shot("dead-ends-tip-spot")));
    game.waitUntil([this] { return lists::contains(server.callNames(), "UniverseService/harvestSpot"); },
                   "the harvest that the tip leads to");
    game.waitUntil([this] { return !tipShown() && !game.loaderShown(); }, "the tip to end");
}

/// The gem spot waits for level 6, while its crystal shows on the map from the start. A tap on it at level 4 sent a
/// harvest that the server refused, and the refusal logged the player out.
TEST_P(MapDeadEnds, ASpotAboveThePlayersLevelSaysWhenItOpensInsteadOfBeingHarvested) {
    game.startAs([](devserver::Call& call) {
        support::players::afterTutorial(call);
        call.player.level = 4;
    });
    ASSERT_TRUE(mapTakingTaps());
    game.dragIntoReach("MAP_SPOT_PROVIDER_1_1_2");
    game.tap("MAP_SPOT_PROVIDER_1_1_2");
    game.waitUntil([this] { return game.find<controls::Callout>() != nullptr; },
                   "a callout that says when the spot opens", 5000);
    advance(1000);
    screenshot("dead-ends-locked-spot");
    EXPECT_FALSE(lists::contains(server.callNames(), "UniverseService/harvestSpot"));
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, MapDeadEnds, testing::ValuesIn(PLACES),
                         [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

class MapOpening : public MapDeadEnds {};

/// A newcomer's first stages lie near the map's lower left corner. Centred on the marker at the first stage, the view
/// left the second stage's stars under the menu buttons at every shape, at the first start and after a restart alike.
TEST_P(MapOpening, ShowsThePlayersMarkerAndTheStagesBesideItClearOfTheButtons) {
    game.startAs(support::players::afterTutorial);
    const support::BundleKeys keys;
    for (const std::string start : {"first-start", "restart"}) {
        SCOPED_TRACE(start);
        if (start == "restart") game.restart();
        ASSERT_TRUE(mapTakingTaps());
        advance(MapScreenDelays::SETTLE_MS);
        std::vector<support::LayoutFault> beside;
        for (const auto& fault : support::findLayoutFaults(*game.stage(), keys)) {
            if (fault.detail.find("beside the player's marker") != std::string::npos) beside.push_back(fault);
        }
        EXPECT_TRUE(beside.empty()) << support::describe(beside);
        screenshot("map-opening-" + start);
    }
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, MapOpening, testing::ValuesIn(PLACES),
                         [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace

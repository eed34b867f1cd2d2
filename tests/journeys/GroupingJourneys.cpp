#include "devserver/rules/Call.h"
#include "devserver/rules/monsters.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/core/LayerListDropTarget.h"
#include "gui/components/grouping/GroupingCollectionComponent.h"
#include "gui/components/grouping/GroupingOpponentEntry.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/components/grouping/GroupingTeamMonsterFrame.h"
#include "gui/components/grouping/GroupingUserMonsterProvider.h"
#include "gui/components/grouping/TeamSlotEntry.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "platform/gpu/PageBudget.h"
#include "support/display.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

/// What a player does on the grouping screen, in touches.
struct GroupingSteps {
    static constexpr double SHORT_MS = 3000;

    support::Game& game;
    /// Lets the game's time pass.
    std::function<void(double)> advance;

    /// Starts as that player and taps the location on the map, then waits until its grouping screen has checked in.
    gui::GroupingScreen& open(const devserver::DevServer::Setup& player = afterTutorial,
                              const std::string& location = "MAP_STAGE_PROVIDER_1_1_1") {
        game.startAs(player);
        EXPECT_TRUE(game.waitForScreen("home"));
        auto* home = game.waitFor<gui::HomeScreen>();
        game.waitUntil([home] { return home && home->map().tapsEnabled(); }, "the map to take taps");
        game.dragIntoReach(location);
        game.tap(location);
        auto* screen = game.waitFor<gui::GroupingScreen>();
        if (!screen) throw std::runtime_error("No grouping screen");
        game.waitUntil([screen] { return screen->checkedIn(); }, "the grouping screen to check in");
        return *screen;
    }

    static display::Point placeOf(gui::GroupingScreen& screen, int slot) {
        auto& provider =
            dynamic_cast<gui::GroupingUserMonsterProvider&>(screen.team().slotList()->providerAt(slot - 1));
        return support::centerOf(*provider.parts().background());
    }

    static std::string skuIn(gui::GroupingScreen& screen, int slot) {
        const auto& monster = screen.team().monsters()->at(slot - 1)->monster;
        return monster ? monster->sku() : std::string();
    }

    static display::Point drawerCardOf(gui::GroupingScreen& screen, const std::string& sku) {
        for (const auto& renderer : screen.collection().list()->renderers()) {
            const auto* entry = dynamic_cast<gui::CollectionEntry*>(renderer->data());
            if (entry && entry->monster->sku() == sku) return support::centerOf(*renderer);
        }
        throw std::runtime_error("No card of " + sku + " in the drawer");
    }

    /// Opens the drawer by tapping an empty place, and waits until it has slid in.
    void openDrawer(gui::GroupingScreen& screen, int slot) {
        support::tap(placeOf(screen, slot));
        game.waitUntil([&screen] { return screen.collection().opening() && screen.collection().touchable(); },
                       "the drawer to open", SHORT_MS);
    }

    /// A finger that comes down, passes each point in turn in small steps, and is lifted at the last.
    void drag(display::Point from, std::initializer_list<display::Point> path) {
        support::press(from);
        advance(20);
        constexpr int STEPS = 12;
        display::Point at = from;
        for (const auto to : path) {
            for (int step = 1; step <= STEPS; ++step) {
                const double share = static_cast<double>(step) / STEPS;
                support::moveFinger({at.x + (to.x - at.x) * share, at.y + (to.y - at.y) * share});
                advance(20);
            }
            at = to;
        }
        support::lift(at);
        advance(100);
    }
};

TEST_F(Journey, GroupingBuildsATeamByTappingAndDraggingAndFightsAfterTheRoulette) {
    GroupingSteps steps{game, [this](double ms) { advance(ms); }};
    constexpr double SHORT_MS = GroupingSteps::SHORT_MS;
    auto& screen = steps.open();
    game.screenshot("grouping");
    ASSERT_EQ(GroupingSteps::skuIn(screen, 1), "Cindercub");
    ASSERT_EQ(GroupingSteps::skuIn(screen, 2), "Sproutle");

    // Tapping: the empty third place opens the drawer, and a tapped card moves its monster there.
    steps.openDrawer(screen, 3);
    game.screenshot("grouping-drawer");
    support::tap(GroupingSteps::drawerCardOf(screen, "Sproutle"));
    game.waitUntil([&screen] { return GroupingSteps::skuIn(screen, 3) == "Sproutle"; }, "Sproutle in the third place",
                   SHORT_MS);
    EXPECT_EQ(GroupingSteps::skuIn(screen, 2), "");
    game.waitUntil([&screen] { return !screen.collection().visible(); }, "the drawer to close", SHORT_MS);

    // Dragging: a card pulled out of the drawer to the right lands on the empty place...
    steps.openDrawer(screen, 2);
    const auto card = GroupingSteps::drawerCardOf(screen, "Cindercub");
    steps.drag(card, {{card.x + 30, card.y}, GroupingSteps::placeOf(screen, 2)});
    game.waitUntil([&screen] { return GroupingSteps::skuIn(screen, 2) == "Cindercub"; },
                   "Cindercub in the second place", SHORT_MS);
    EXPECT_EQ(GroupingSteps::skuIn(screen, 1), "");
    // ... and a team member dragged onto another place changes places with what sits there.
    steps.drag(GroupingSteps::placeOf(screen, 3), {GroupingSteps::placeOf(screen, 1)});
    game.waitUntil([&screen] { return GroupingSteps::skuIn(screen, 1) == "Sproutle"; }, "Sproutle in front", SHORT_MS);
    EXPECT_EQ(GroupingSteps::skuIn(screen, 3), "");
    game.screenshot("grouping-team");

    game.tap("GROUPING_FIGHT_BUTTON");
    // The panel goes with the screen, so it is looked up afresh at every check.
    const auto roulette = [this]() -> std::optional<bool> {
        auto* shown = game.find<gui::GroupingScreen>();
        if (!shown) return std::nullopt;
        return shown->opponents().rouletteRunning();
    };
    ASSERT_GT(screen.opponents().availableTeams(), 1) << "The stage has more than one team to draw from.";
    game.waitUntil([&] { return roulette().value_or(true); }, "the roulette", SHORT_MS);
    ASSERT_TRUE(roulette().has_value()) << "the screen went before the roulette was seen";
    game.screenshot("grouping-roulette");
    game.waitUntil([&] { return !roulette().has_value(); }, "the fight to start");
}

TEST_F(Journey, GroupingShowsADungeonsCooldownWithItsSkipPrice) {
    GroupingSteps steps{game, [this](double ms) { advance(ms); }};
    auto& screen = steps.open(
        [](devserver::Call& call) {
            support::players::veteran(call);
            call.player.locations["d1_1_1"].readyAt = call.now + 300;  // Won a while ago: it rests five more minutes.
        },
        "MAP_DUNGEON_PROVIDER_1_1_1");
    EXPECT_TRUE(screen.skipButton().visible()) << "the dungeon still rests";
    advance(1000);
    game.screenshot("grouping-cooldown");
    // The footer keeps to the bottom edge once the screen has settled at its height.
    const auto skip = screen.skipButton().boundsIn(nullptr);
    EXPECT_LE(skip.y + skip.height, screen.height());
}

TEST_F(Journey, GroupingPaysToSkipADungeonsCooldown) {
    game.startAs([](devserver::Call& call) {
        support::players::veteran(call);
        call.player.locations["d1_1_1"].readyAt = call.now + 300;
    });
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    advance(500);
    game.dragIntoReach("MAP_DUNGEON_PROVIDER_1_1_1");
    game.screenshot("map-resting-dungeon");  // The map counts the rest down over the dungeon.
    game.tap("MAP_DUNGEON_PROVIDER_1_1_1");
    auto* shown = game.waitFor<gui::GroupingScreen>();
    ASSERT_TRUE(shown);
    auto& screen = *shown;
    game.waitUntil([&screen] { return screen.checkedIn(); }, "the grouping screen to check in");
    ASSERT_TRUE(screen.skipButton().visible());
    advance(1000);
    support::tap(support::centerOf(screen.skipButton()));
    game.waitUntil([this] { return lists::contains(server.callNames(), "UniverseService/payToSkip"); },
                   "the skip to reach the server");
    // Paid, the dungeon is ready and its fight starts at once.
    game.waitUntil([this] { return game.find<gui::GroupingScreen>() == nullptr; }, "the grouping screen to go");
    EXPECT_TRUE(game.waitForScreen("combat"));
    game.screenshot("grouping-skipped-into-the-fight");
}

TEST_F(Journey, GroupingFromAStageToTheFight) {
    GroupingSteps steps{game, [this](double ms) { advance(ms); }};
    steps.open();
    game.screenshot("grouping");
    game.tap("GROUPING_FIGHT_BUTTON");
    game.waitUntil([&] { return game.find<gui::GroupingScreen>() == nullptr; }, "the grouping screen to go");
}

// The pages that the screen draws from the atlases that the map holds are decoded while the map rests, so that the
// frames behind the screen's black cover have none of their large pages to decode. Only the page of its own combat
// atlas, loaded after the tap, and the chests' small page are left (0.6 MB decoded).
TEST_F(Journey, GroupingFindsThePagesOfTheMapsAtlasesDecodedWhileTheMapRested) {
    constexpr double REST_MS = 3000;
    constexpr double PAGES_AFTER_THE_TAP_MB = 1;
    game.startAs(afterTutorial);
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.dragIntoReach("MAP_STAGE_PROVIDER_1_1_1");
    advance(REST_MS);

    const auto held = [] { return static_cast<double>(gpu::PageBudget::held()) / (1 << 20); };
    const double heldAtTheTap = held();
    game.tap("MAP_STAGE_PROVIDER_1_1_1");
    auto* screen = game.waitFor<gui::GroupingScreen>();
    ASSERT_TRUE(screen);
    game.waitUntil([screen] { return screen->checkedIn(); }, "the grouping screen to check in");
    advance(GroupingSteps::SHORT_MS);
    EXPECT_LT(held() - heldAtTheTap, PAGES_AFTER_THE_TAP_MB);
}

// A kind of monster may stand in several of a stage's teams at different levels. Each card shows its own team's
// level, which is the level that the fight then gives it.
TEST_F(Journey, GroupingShowsEachOpponentAtTheLevelThatTheFightGivesIt) {
    GroupingSteps steps{game, [this](double ms) { advance(ms); }};
    auto& screen = steps.open(support::players::veteran, "MAP_STAGE_PROVIDER_1_1_4");
    const auto& location = screen.opponents().location();
    ASSERT_TRUE(game.waitUntil([&screen] { return screen.opponents().monsters() != nullptr; }, "the opponents"));
    advance(1000);
    game.screenshot("grouping-opponent-levels");
    // Each card shows the level that its team gives the monster.
    std::map<std::string, std::pair<int, double>> shownOfFirstTeam;
    for (const auto& entry : *screen.opponents().monsters()) {
        ASSERT_TRUE(entry->monster);
        const auto teams = location.teams.find(entry->stars);
        ASSERT_NE(teams, location.teams.end());
        ASSERT_FALSE(teams->second.empty());
        const int meant = teams->second.front()->getMonsterLevel(entry->monster->sku());
        EXPECT_EQ(entry->monster->level(), meant) << entry->monster->sku() << " for " << entry->stars << " stars";
        if (entry->stars == 0)
            shownOfFirstTeam[entry->monster->sku()] = {entry->monster->level(), entry->monster->power()};
    }

    game.tap("GROUPING_FIGHT_BUTTON");
    ASSERT_TRUE(game.waitForScreen("combat"));
    auto* fight = game.findAnywhere<gui::CombatScreen>();
    ASSERT_TRUE(fight);
    ASSERT_TRUE(game.waitUntil([fight] { return fight->enabled() && fight->opponentMonster(); }, "the first turn"));
    const auto& opponent = *fight->opponentMonster()->monster;
    // The draw takes the first team here; the fight's monster has the level and power that its card showed.
    ASSERT_TRUE(shownOfFirstTeam.contains(opponent.sku())) << opponent.sku();
    EXPECT_EQ(opponent.level(), shownOfFirstTeam.at(opponent.sku()).first);
    EXPECT_EQ(opponent.power(), shownOfFirstTeam.at(opponent.sku()).second);
}

/// The grouping screen where it is looked at, in windows of a phone's and a tablet's proportions.
class GroupingFramePrices : public support::PlacedJourney {};

// The heal price rose from Heal onto the row of Swap above it, and read as what a swap costs. It stands on Heal, with
// clear space between it and Swap, and the taller frame still keeps within the team's panel.
TEST_P(GroupingFramePrices, TheHealPriceStandsWithTheHealButtonClearOfSwap) {
    GroupingSteps steps{game, [this](double ms) { advance(ms); }};
    auto& screen = steps.open([](devserver::Call& call) {
        afterTutorial(call);
        devserver::setHealth(call, "Cindercub", 1);
    });
    advance(800);
    support::tap(GroupingSteps::placeOf(screen, 1));
    advance(600);
    game.screenshot(fmt::format("grouping-frame-heal-price-{}-{}", GetParam().name, GetParam().language));
    const auto* frame = screen.team().frame();
    ASSERT_TRUE(frame && frame->visible());
    ASSERT_TRUE(frame->healButton() && frame->swapButton());
    EXPECT_TRUE(frame->healButton()->isEnabled());
    EXPECT_TRUE(frame->swapButton()->tags().empty()) << "a swap costs nothing";
    const auto tags = frame->healButton()->tags();
    ASSERT_EQ(tags.size(), 1u);
    const display::Rect tag = tags.front()->boundsIn(nullptr);
    const display::Rect heal = frame->healButton()->button().boundsIn(nullptr);
    const display::Rect swap = frame->swapButton()->button().boundsIn(nullptr);
    EXPECT_GT(tag.bottom() - heal.y, 0) << "the tag does not reach its button";
    EXPECT_GE(tag.y - swap.bottom(), tag.height / 3) << "the tag stands as near Swap as the button that it prices";
    const display::Rect panel = screen.team().boundsIn(nullptr);
    const display::Rect drawn = frame->boundsIn(nullptr);
    EXPECT_GE(drawn.y, panel.y);
    EXPECT_LE(drawn.bottom(), panel.bottom());
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, GroupingFramePrices, testing::ValuesIn(support::SHAPES_IN_GERMAN_AND_GREEK),
                         [](const testing::TestParamInfo<support::Place>& info) {
                             return support::caseNameOf(info.param);
                         });

}  // namespace

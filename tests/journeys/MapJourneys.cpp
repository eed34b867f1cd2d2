#include <fmt/format.h>
#include <gmock/gmock.h>

#include "devserver/rules/Call.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/leaderboard/LeaderboardPopup.h"
#include "gui/components/map/LocationIconProvider.h"
#include "gui/components/map/MapLocators.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/popups/QuestionPopup.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DecorationVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/controls/Callout.h"
#include "platform/display/Stage.h"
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
    /// A rise and a fall of the player's marker, and how many times a check looks at it meanwhile.
    static constexpr double BOB_MS = 1000;
    static constexpr int BOB_LOOKS = 10;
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

/// The map holds its taps back for two seconds after it appears, while it scrolls to the marker and its places settle:
/// a stage tapped then did nothing at all. It says now that the map is not ready yet, the note goes once the map takes
/// taps, and the same tap then opens the stage.
TEST_P(MapDeadEnds, AStageTappedBeforeTheMapTakesTapsSaysSoAndOpensOnTheNextTap) {
    game.startAs(afterTutorial);
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([this] { return !game.loaderShown(); }, "the map to appear");
    game.waitUntil([home] { return home->map().isScrolling(); }, "the map to scroll to the marker");
    game.waitUntil([home] { return !home->map().isScrolling(); }, "the map to come to rest");
    ASSERT_FALSE(home->map().tapsEnabled()) << "the map still holds its taps back";
    game.tap("MAP_STAGE_PROVIDER_1_1_1");
    advance(300);
    EXPECT_NE(game.find<controls::Callout>(), nullptr) << "a note that the map is not ready";
    screenshot("dead-ends-map-not-ready");
    EXPECT_EQ(game.find<gui::GroupingScreen>(), nullptr);

    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    advance(500);
    EXPECT_EQ(game.find<controls::Callout>(), nullptr) << "the note goes once the map is ready";
    game.tap("MAP_STAGE_PROVIDER_1_1_1");
    EXPECT_NE(game.waitFor<gui::GroupingScreen>(), nullptr);
    game.waitUntil([this] { return !game.loaderShown(); }, "the grouping screen");
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, MapDeadEnds, testing::ValuesIn(PLACES),
                         [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

/// A mark of the map that a player looks for, as the map's content draws it.
struct Mark {
    std::string name;
    /// In the coordinates of the map's content, so that it holds at every scroll.
    display::Rect box;
    /// The player's marker, which stands where the map last scrolled to.
    bool isPlayer = false;
};

/// A location's plate, stars, picture, signs, lock and rest; a spot's crystals and its pin; an interactive
/// decoration; and the player's marker. Scenery that takes no tap is left out.
std::vector<Mark> marksOf(const gui::MapScreen& map) {
    using Layer = gui::LocationIconProvider::Layer;
    const display::Point scroll{map.horizontalScrollPosition(), map.verticalScrollPosition()};
    const auto inContent = [&scroll](const display::Rect& box) {
        return display::Rect{box.x + scroll.x, box.y + scroll.y, box.width, box.height};
    };
    std::vector<Mark> marks;
    for (const gui::LayerList* list : {&map.ground(), &map.environment(), &map.sky()}) {
        for (int index = 0; index < list->numProviders(); ++index) {
            const auto* provider = dynamic_cast<const gui::LocationIconProvider*>(&list->providerAt(index));
            const kernel::LocationVO* place = provider ? provider->location() : nullptr;
            if (!place) continue;
            if (const auto* decoration = dynamic_cast<const kernel::DecorationVO*>(place);
                decoration && !decoration->interactive())
                continue;
            std::optional<display::Rect> box;
            for (const Layer layer :
                 {Layer::Background, Layer::Picture, Layer::Signs, Layer::LockAndClock, Layer::Labels}) {
                const display::DisplayObject* part = provider->layer(layer);
                const auto ink = part ? support::inkOf(*part) : std::nullopt;
                if (ink) box = box ? box->united(*ink) : *ink;
            }
            if (box) marks.push_back({place->kind() + " " + place->id(), inContent(*box)});
        }
    }
    for (const auto& [key, pin] : map.spotLocators()) {
        if (const auto ink = support::inkOf(*pin)) marks.push_back({"pin of spot " + key, inContent(*ink)});
    }
    if (const auto ink = support::inkOf(map.locator())) marks.push_back({"player's marker", inContent(*ink), true});
    return marks;
}

bool shown(const display::DisplayObject& object) {
    for (const display::DisplayObject* step = &object; step; step = step->parent()) {
        if (!step->visible() || step->alpha() <= 0) return false;
    }
    return true;
}

/// Where the controls laid over the map that are shown lie on the stage, the counters too.
std::vector<display::Rect> coversOf(const gui::MapScreen& map) {
    std::vector<display::Rect> covers;
    for (const auto& cover : map.covers()) {
        const display::DisplayObject* control = cover.control.get();
        if (control && shown(*control)) covers.push_back(control->boundsIn(nullptr));
    }
    return covers;
}

bool overlaps(const display::Rect& a, const display::Rect& b) {
    constexpr double TOUCH = 1;
    return std::min(a.right(), b.right()) - std::max(a.x, b.x) > TOUCH &&
           std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y) > TOUCH;
}

/// The marks that no view within the map's scroll range shows whole and clear of every control over the map, the
/// counters too: the player can bring none of them out from under the controls.
std::vector<std::string> marksNoViewClears(const gui::MapScreen& map) {
    const auto covers = coversOf(map);
    const display::Rect view = map.boundsIn(nullptr);
    std::vector<std::string> hidden;
    for (const Mark& mark : marksOf(map)) {
        if (mark.isPlayer) continue;
        bool clear = false;
        constexpr double STEP = 2;
        for (double x = 0; !clear && x <= map.maxHorizontalScrollPosition() + STEP / 2; x += STEP) {
            for (double y = 0; !clear && y <= map.maxVerticalScrollPosition() + STEP / 2; y += STEP) {
                const double left = std::min(x, map.maxHorizontalScrollPosition());
                const double top = std::min(y, map.maxVerticalScrollPosition());
                const display::Rect box{mark.box.x - left + view.x, mark.box.y - top + view.y, mark.box.width,
                                        mark.box.height};
                const bool inView =
                    box.x >= view.x && box.y >= view.y && box.right() <= view.right() && box.bottom() <= view.bottom();
                clear = inView && std::ranges::none_of(
                                      covers, [&box](const display::Rect& cover) { return overlaps(cover, box); });
            }
        }
        if (!clear) hidden.push_back(mark.name);
    }
    return hidden;
}

/// The name of what a tap reached: its own, or that of the nearest named object that holds it.
std::string nameOfHit(const display::DisplayObject& hit) {
    for (const display::DisplayObject* step = &hit; step; step = step->parent()) {
        if (!step->name().empty()) return step->name();
    }
    const display::Rect box = hit.boundsIn(nullptr);
    return fmt::format("control at ({:.0f}, {:.0f})", box.x, box.y);
}

/// Where the map rests after a scroll of its own: what else a tap on a mark that the view shows for the most part
/// would reach, and, in a view chosen for the player's place, the player's marker where the view shows half of it or
/// less. Taps are tried every two points over the part of the mark in view, so a control counts whether the screen
/// calls it a button or not.
std::vector<std::string> marksCoveredAtRest(const gui::MapScreen& map, bool forThePlayersPlace) {
    const display::Rect view = map.boundsIn(nullptr);
    const display::Point scroll{map.horizontalScrollPosition(), map.verticalScrollPosition()};
    std::vector<std::string> covered;
    for (const Mark& mark : marksOf(map)) {
        const display::Rect box{mark.box.x - scroll.x + view.x, mark.box.y - scroll.y + view.y, mark.box.width,
                                mark.box.height};
        const display::Rect seen = box.intersection(view);
        if (seen.width * seen.height <= box.width * box.height / 2) {
            // A marker mostly beyond the edge of the view chosen for it leaves the player looking for it.
            if (mark.isPlayer && forThePlayersPlace) covered.push_back("'the view's edge' over the player's marker");
            continue;
        }
        std::vector<std::string> takers;
        constexpr double STEP = 2;
        for (double x = seen.x + STEP / 2; x < seen.right(); x += STEP) {
            for (double y = seen.y + STEP / 2; y < seen.bottom(); y += STEP) {
                const display::DisplayObject* hit = map.stage()->hitTest({x, y});
                bool onTheMap = false;
                for (const display::DisplayObject* step = hit; step && !onTheMap; step = step->parent()) {
                    onTheMap = step == &map;
                }
                if (hit && !onTheMap && !lists::contains(takers, nameOfHit(*hit))) takers.push_back(nameOfHit(*hit));
            }
        }
        for (const std::string& taker : takers) covered.push_back(fmt::format("'{}' over the {}", taker, mark.name));
    }
    return covered;
}

void wonTheSecondStage(devserver::Call& call) {
    afterTutorial(call);
    call.player.level = 3;
    call.player.lastLocation = "1_1_3";
    call.player.locations["1_1_2"] = {.stars = 1, .defeated = true};
}

void toHarvestTheFirstSpot(devserver::Call& call) {
    wonTheSecondStage(call);
    call.player.tutorials = {"Harvest"};
}

/// What the player does on the map before the view is looked at.
enum class Then {
    /// Nothing: the view is where the map opened.
    Rest,
    /// Leaves a fight at the fifth stage by surrender, and goes back to the map from the result.
    SurrenderAtTheFifthStage,
    /// Reads the first words of the tip that shows the first resource spot, which then shows the spot.
    ReadTheSpotsTip,
};

/// Where the map opens: the player, whether the game was started before, and where the marker stands.
struct Opening {
    const char* name;
    void (*player)(devserver::Call&);
    bool restart;
    const char* marker;
    Then then = Then::Rest;
};

/// A newcomer's first stages lie near the map's lower left corner: centred on the marker at the first stage, the view
/// left the second stage's stars under the menu buttons at every shape, at the first start and after a restart alike.
/// With the marker at the third stage, a restart left the first stage, farther off, under the leaderboard button; a
/// returning player's view at the eighth stage left the dungeon under the settings or the monsters button, and the
/// fifth stage under the leaderboard button. The level bar, which opens the avatar, was taken for a counter: it lay
/// over the newcomer's marker at its bob's height, and over the sixth stage in the returning player's view.
constexpr Opening OPENINGS[] = {
    {"firstStart", afterTutorial, false, "s_1_1_1"},
    {"restart", afterTutorial, true, "s_1_1_1"},
    {"restartAtTheThirdStage", wonTheSecondStage, true, "s_1_1_3"},
    {"returning", support::players::veteran, false, "s_1_1_8"},
    {"returningAfterARestart", support::players::veteran, true, "s_1_1_8"},
    {"afterASurrender", support::players::veteran, false, "s_1_1_5", Then::SurrenderAtTheFifthStage},
    {"spotsTip", toHarvestTheFirstSpot, false, "s_1_1_3", Then::ReadTheSpotsTip}};

/// "restart", where the test runner would show the bytes.
void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.name;
}

/// A journey in one of the places, for a map that the parameter says.
template <typename Of>
class MapJourneyIn : public Journey, public testing::WithParamInterface<std::tuple<Place, Of>> {
protected:
    MapJourneyIn() {
        const Place& place = std::get<0>(this->GetParam());
        game.window = std::pair{place.width, place.height};
        runtime::device().preferredLanguages = {place.language};
    }

    gui::HomeScreen* homeTakingTaps() {
        if (!game.waitForScreen("home")) return nullptr;
        auto* home = game.waitFor<gui::HomeScreen>();
        if (home) game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
        return home;
    }

    /// What the marks in view leave under a control while the player's marker bobs: it is looked at over a whole rise
    /// and fall.
    std::vector<std::string> coveredOverABob(const gui::MapScreen& map, bool forThePlayersPlace = true) {
        std::vector<std::string> covered;
        for (int look = 0; look < MapScreenDelays::BOB_LOOKS; ++look) {
            for (std::string& found : marksCoveredAtRest(map, forThePlayersPlace)) {
                if (!lists::contains(covered, found)) covered.push_back(std::move(found));
            }
            this->advance(MapScreenDelays::BOB_MS / MapScreenDelays::BOB_LOOKS);
        }
        return covered;
    }
};

/// A view that the map does not yet keep clear: the opening or the surrender that leads there, the shape, the mark that
/// a control covers there, and why it is left. A case fails on a mark covered that the list does not name, and on one
/// that it names but finds clear, so that the entry goes once the view is mended.
struct KnownCover {
    const char* view;
    const char* shape;
    const char* mark;
    const char* reason;
};
/// Why the views after a surrender leave what they leave.
struct WhyCovered {
    static constexpr const char* CROWDED =
        "At 4:3 the seventh stage has the dungeon right below it and the eighth stage below to its right, nearer than "
        "the room between the counters and the row of buttons: the views that keep those clear of the buttons leave "
        "the marker, which stands above its place, under the counters.";
    static constexpr const char* WIDE =
        "At 20:9 the view of the sixth stage reaches as far left as the first spot, and the views that keep the spot "
        "out from under the column of buttons leave the places below the sixth stage under the row of buttons.";
};
constexpr KnownCover KNOWN_COVERS[] = {
    {"a surrender at s_1_1_7", "4x3", "the player's marker", WhyCovered::CROWDED},
    {"a surrender at s_1_1_6", "20x9", "the spot 1_1_1", WhyCovered::WIDE},
};

/// Fails on a cover found that the known covers do not name for the view and the shape, and on one that they name and
/// that was not found.
void expectOnlyTheKnownCovers(std::string_view view, std::string_view shape, std::vector<std::string> covered) {
    for (const KnownCover& known : KNOWN_COVERS) {
        if (known.view != view || known.shape != shape) continue;
        const auto named = [&known](const std::string& found) {
            return found.ends_with(std::string(" over ") + known.mark);
        };
        EXPECT_TRUE(std::ranges::any_of(covered, named))
            << "now clear, which the known covers still name: " << known.mark;
        std::erase_if(covered, named);
    }
    EXPECT_THAT(covered, testing::IsEmpty()) << "in the view " << view;
}

class MapOpening : public MapJourneyIn<Opening> {
protected:
    /// From the map into the fight at the fifth stage, out of it by surrender and back to the map, until the marker
    /// has walked to that stage and the map rests.
    gui::HomeScreen* surrenderAtTheFifthStage() {
        if (!support::enterFightAt(game, "MAP_STAGE_PROVIDER_1_1_5")) return nullptr;
        game.tap("COMBAT_SURRENDER_BUTTON");
        if (!game.waitFor<gui::QuestionPopup>()) return nullptr;
        advance(1000);  // The question has grown to its size.
        game.tap("OK");
        auto* over = game.waitFor<gui::CombatOverScreen>();
        if (!over || !game.waitUntil([over] { return over->done(); }, "the result to be shown")) return nullptr;
        game.tap("COMBAT_OVER_MAP_BUTTON");
        auto* home = homeTakingTaps();
        if (!home) return nullptr;
        // The map still takes taps from before the fight until it has chosen where the marker walks.
        advance(MapScreenDelays::SETTLE_MS * 4);
        game.waitUntil([home] { return home->map().tapsEnabled() && !home->map().isScrolling(); }, "the map to rest");
        return home;
    }

    /// Until the tip that shows the first spot has said its first words and scrolled the map to the spot.
    gui::TutorialScreen* readTheSpotsTip(const std::string& shot) {
        game.waitUntil([this] { return game.findAnywhere<gui::TutorialScreen>() && !game.loaderShown(); }, "the tip");
        if (!support::tapWhatTheTutorialShows(game, *this, "the tip's first words", shot, false)) return nullptr;
        advance(MapScreenDelays::SETTLE_MS);
        return game.findAnywhere<gui::TutorialScreen>();
    }
};

TEST_P(MapOpening, ShowsThePlayersMarkerAndThePlacesInViewClearOfTheButtons) {
    const auto& [place, opening] = GetParam();
    const std::string shot = std::string("map-opening-") + opening.name + "-" + place.name;
    game.startAs(opening.player);
    if (opening.restart && homeTakingTaps()) game.restart();
    auto* home = homeTakingTaps();
    ASSERT_TRUE(home);
    advance(MapScreenDelays::SETTLE_MS);
    gui::TutorialScreen* tip = nullptr;
    if (opening.then == Then::SurrenderAtTheFifthStage) {
        ASSERT_TRUE(home = surrenderAtTheFifthStage());
    } else if (opening.then == Then::ReadTheSpotsTip) {
        ASSERT_TRUE(tip = readTheSpotsTip(shot + "-words"));
    }
    ASSERT_EQ(home->map().lastLocation, opening.marker);
    game.screenshot(shot);
    // A tap on the map reaches what lies under the tip; the tip takes no part in what covers the marks.
    if (tip) tip->setVisible(false);
    // The spot's tip shows the spot, and may leave the player's marker beyond the view.
    std::vector<std::string> covered = coveredOverABob(home->map(), tip == nullptr);
    if (tip) tip->setVisible(true);
    expectOnlyTheKnownCovers(opening.name, place.name, std::move(covered));
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, MapOpening,
                         testing::Combine(testing::ValuesIn(PLACES), testing::ValuesIn(OPENINGS)),
                         [](const testing::TestParamInfo<std::tuple<Place, Opening>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class MapAfterASurrender : public MapJourneyIn<int> {};

/// A fight left at any place brings the player back to a map whose marker walks from where it stood to that place,
/// and a view chosen for it. The places of a returning player's continent are taken in turn, each as a surrender there
/// leaves the map: the marker's place is set as the fight sets it, and the map takes its return step as when the home
/// screen shows again. That leaves the view where a surrender through the fight leaves it (the opening
/// "afterASurrender" goes through one at the fifth stage), in a small part of the time.
TEST_P(MapAfterASurrender, LeavesThePlaceItsMarkerAndThePlacesInViewClearOfTheButtons) {
    const Place& place = std::get<0>(GetParam());
    game.startAs(support::players::veteran);
    auto* home = homeTakingTaps();
    ASSERT_TRUE(home);
    gui::MapScreen& map = home->map();
    advance(MapScreenDelays::SETTLE_MS);
    std::vector<std::string> places;
    for (const auto& [key, stage] : map.continent()->stages) places.push_back(stage->kindId());
    for (const auto& [key, dungeon] : map.continent()->dungeons) places.push_back(dungeon->kindId());
    for (const auto& [key, boss] : map.continent()->bosses) places.push_back(boss->kindId());
    for (const std::string& at : places) {
        map.lastLocation = at;
        map.updateLocations();
        // Until the marker has arrived and the map, which settles its view once more as it takes taps, rests.
        game.waitUntil([&map] { return map.tapsEnabled() && !map.isScrolling(); }, "the map to rest");
        ASSERT_EQ(map.lastLocation, at);
        game.screenshot(fmt::format("map-surrender-at-{}-{}", at, place.name));
        expectOnlyTheKnownCovers("a surrender at " + at, place.name, coveredOverABob(map));
    }
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, MapAfterASurrender, testing::Combine(testing::ValuesIn(PLACES), testing::Values(0)),
                         [](const testing::TestParamInfo<std::tuple<Place, int>>& info) {
                             return std::string(std::get<0>(info.param).name);
                         });

/// The newcomer, the veteran, and the veteran on the next continent.
struct MapOfPlayer {
    const char* name;
    void (*player)(devserver::Call&);
    const char* continent;
};

void veteranPastTheBoss(devserver::Call& call) {
    support::players::veteran(call);
    call.player.locations["b1_1_1"].defeated = true;
}

constexpr MapOfPlayer MAPS_OF_PLAYERS[] = {{"newcomer", afterTutorial, "1_1"},
                                           {"veteran", support::players::veteran, "1_1"},
                                           {"veteranOnTheNextContinent", veteranPastTheBoss, "1_2"}};

void PrintTo(const MapOfPlayer& map, std::ostream* out) {
    *out << map.name;
}

class MapPlaces : public MapJourneyIn<MapOfPlayer> {};

/// The controls of the home screen cover the rim of the view at every scroll, and the map scrolls no farther than its
/// picture: a place drawn too near the picture's edge would stay under them. Every place of every map, locked or open,
/// with its signs, can be dragged out from under the controls.
TEST_P(MapPlaces, CanEachBeBroughtOutFromUnderTheControls) {
    const MapOfPlayer& of = std::get<1>(GetParam());
    game.startAs(of.player);
    auto* home = homeTakingTaps();
    ASSERT_TRUE(home);
    gui::MapScreen& map = home->map();
    if (map.continent()->id() != of.continent) {
        game.tap("home-continent");
        game.waitUntil([&] { return map.continent() && map.continent()->id() == of.continent; }, "the next continent");
    }
    advance(MapScreenDelays::SETTLE_MS);
    EXPECT_THAT(marksNoViewClears(map), testing::IsEmpty()) << "no view shows these whole and clear";
    game.screenshot("map-places-" + std::string(of.name) + "-" + support::caseNameOf(std::get<0>(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, MapPlaces,
                         testing::Combine(testing::ValuesIn(support::SHAPES_IN_GERMAN_AND_GREEK),
                                          testing::ValuesIn(MAPS_OF_PLAYERS)),
                         [](const testing::TestParamInfo<std::tuple<Place, MapOfPlayer>>& info) {
                             return support::caseNameOf(std::get<0>(info.param)) + "_" +
                                    std::string(std::get<1>(info.param).name);
                         });

}  // namespace

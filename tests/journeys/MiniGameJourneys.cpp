#include "assets/AtlasImage.h"
#include "gui/components/combat/popups/CombatMonsterPopup.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/components/minigames/DrawingComponent.h"
#include "gui/components/minigames/DrawingScreen.h"
#include "gui/components/minigames/MiniGameTutorialPopups.h"
#include "gui/components/minigames/RapidClickingScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Window.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/tween/Tween.h"
#include "support/display.h"
#include "support/journey/Journey.h"
#include "support/journey/fights.h"
#include "support/journey/miniGames.h"

namespace {

using support::Journey;

void touch(display::Point at) {
    support::press(at);
    support::lift(at);
}

void touch(const display::DisplayObject& object) {
    touch(support::centerOf(object));
}

/// Chooses the mini-game's skill, `waitMs` after the fight has begun, reads its tutorial, and returns the game once it
/// has begun.
template <class Game>
Game* startGame(Journey& journey, support::Game& game, const std::string& gameId, double waitMs = 0) {
    auto* screen = support::enterFirstStageFight(game);
    if (!screen) return nullptr;
    journey.advance(waitMs);
    auto* tutorial = support::chooseMiniGame(game, *screen, gameId, 30'000);
    if (!tutorial) {
        game.screenshot("minigame-" + gameId + "-not-explained");
        return nullptr;
    }
    journey.advance(1000);
    game.screenshot("minigame-" + gameId + "-tutorial");
    EXPECT_TRUE(tutorial->actionButton());
    if (tutorial->actionButton()) touch(*tutorial->actionButton());
    auto* played = game.findAnywhere<Game>();
    if (played) game.waitUntil([played] { return played->timeLeft() > 0; }, "the game's countdown", 30'000);
    return played;
}

/// The game hands its result to the fight, which then goes on.
void expectTheFightGoesOn(support::Game& game, const std::string& gameId) {
    game.waitUntil([&game] { return game.findAnywhere<gui::BaseMiniGameScreen>() == nullptr; }, "the game to close");
    auto* screen = game.findAnywhere<gui::CombatScreen>();
    ASSERT_TRUE(screen);
    game.waitUntil([&] { return screen->enabled() || game.findAnywhere<gui::CombatOverScreen>(); },
                   "the fight to go on after " + gameId);
}

TEST_F(Journey, MiniGameRapidClickingFillsTheBubbleByTaps) {
    game.startAs(support::fightingWith("Cindercub", "rapidclicking"));
    auto* played = startGame<gui::RapidClickingScreen>(*this, game, "rapidclicking");
    ASSERT_TRUE(played);
    for (int tap = 0; tap < played->neededClicks() / 2; ++tap) {
        touch(*played->bubbleGroup());
        advance(60);
    }
    game.screenshot("minigame-rapidclicking");
    while (game.findAnywhere<gui::RapidClickingScreen>() && played->clicks() < played->neededClicks()) {
        touch(*played->bubbleGroup());
        advance(60);
    }
    expectTheFightGoesOn(game, "rapidclicking");
}

// A player who taps fast goes on tapping for a moment after the bubble has burst, on the bubble that stands on the
// monster. Once the game had gone, those taps reached the monster's panel beneath it and opened the monster's popup.
TEST_F(Journey, MiniGameRapidClickingsRunningTapsDoNotOpenTheMonstersPopup) {
    game.startAs(support::fightingWith("Cindercub", "rapidclicking"));
    auto* played = startGame<gui::RapidClickingScreen>(*this, game, "rapidclicking");
    ASSERT_TRUE(played);
    const display::Point bubble = support::centerOf(*played->bubbleGroup());
    while (game.findAnywhere<gui::RapidClickingScreen>()) {
        touch(bubble);
        advance(60);
    }
    for (int tap = 0; tap < 10; ++tap) {
        touch(bubble);
        advance(60);
    }
    advance(1000);
    EXPECT_EQ(game.findAnywhere<gui::CombatMonsterPopup>(), nullptr);
    expectTheFightGoesOn(game, "rapidclicking");

    // A tap after the player has stopped is a tap on the monster again.
    if (game.findAnywhere<gui::CombatOverScreen>()) return;
    touch(bubble);
    EXPECT_TRUE(game.waitUntil(
        [this] { return game.findAnywhere<gui::CombatMonsterPopup>() != nullptr && !game.loaderShown(); },
        "the monster's popup"));
}

/// Where the fight's camera draws the player's monster now, on the stage: its body's origin, projected as the fight
/// projects it.
double drawnX(const support::Game& game) {
    const scene3d::Scene& scene = *game.scene();
    const auto* slot = scene.find<scene3d::Group>(kernel::CombatMonsterVO::PLAYER_SLOT);
    const auto* body = slot ? slot->find<scene3d::Mesh>("geom-body-skin1") : nullptr;
    if (!body || !scene.activeCamera()) {
        ADD_FAILURE() << "No monster in the player's place";
        return 0;
    }
    return scene.activeCamera()->project(body->localToWorld(scene3d::Vec3{})).x / game.stage()->contentScale();
}

/// Puts the fight's camera in the close view of the player's side and keeps it there, as after a special turn of
/// the player's side that the next round did not follow.
void holdTheCloseView(const support::Game& game) {
    scene3d::Camera& camera = *game.scene()->activeCamera();
    tween::killTweensOf(camera);
    const auto* close = game.scene()->find<scene3d::Camera>("Camera_player_0");
    ASSERT_TRUE(close);
    camera.transform = close->transform;
    camera.fieldOfView = close->fieldOfView;
}

class RapidClickingPlaces : public support::PlacedJourney {};

// With the camera in the close view of the player's side, the monster stood near the screen's edge, and the bubble,
// moved inwards so that it would stay whole, stood beside it. The bubble stands on the monster, and, grown to its
// last step, whole on the stage; the go rises over the monster too.
TEST_P(RapidClickingPlaces, TheBubbleAndTheGoStandOnTheMonsterInTheCloseView) {
    game.startAs(support::fightingWith("Cindercub", "rapidclicking"));
    auto* screen = support::enterFirstStageFight(game);
    ASSERT_TRUE(screen);
    advance(1500);
    holdTheCloseView(game);
    auto* tutorial = support::chooseMiniGame(game, *screen, "rapidclicking", 30'000);
    ASSERT_TRUE(tutorial && tutorial->actionButton());
    advance(1000);
    touch(*tutorial->actionButton());
    const Ref<gui::RapidClickingScreen> played = game.findAnywhere<gui::RapidClickingScreen>();
    ASSERT_TRUE(played);
    const double monster = drawnX(game);

    const std::string go = kernel::localized("ui", kernel::CombatInfoTypeE(kernel::CombatInfoTypeE::GO).textKey());
    gui::CombatInfoAnimation* shown = nullptr;
    game.waitUntil(
        [&] {
            for (auto* animation : screen->info().playing()) {
                if (animation->text() == go) shown = animation;
            }
            return shown != nullptr;
        },
        "the go", 5000);
    ASSERT_TRUE(shown);
    EXPECT_NEAR(shown->parent()->localToGlobal({shown->x(), shown->y()}).x, monster, 1) << "the go beside the monster";

    game.waitUntil([&played] { return played->timeLeft() > 0; }, "the game's countdown", 30'000);
    while (played->clicks() < played->neededClicks() - 1) {
        touch(*played->bubbleGroup());
        advance(60);
    }
    advance(300);
    game.screenshot(fmt::format("minigame-rapidclicking-close-view-{}-{}", GetParam().name, GetParam().language));
    const double bubble = played->bubbleGroup()->localToGlobal({}).x;
    EXPECT_NEAR(bubble, monster, 1) << "the bubble beside the monster";
    EXPECT_GE(bubble - played->grownReach(), 0) << "the grown bubble is cut by the left edge";
    EXPECT_LE(bubble + played->grownReach(), game.stage()->stageWidth()) << "the grown bubble is cut by the right edge";
    while (game.findAnywhere<gui::RapidClickingScreen>() && played->clicks() < played->neededClicks()) {
        touch(*played->bubbleGroup());
        advance(60);
    }
    expectTheFightGoesOn(game, "rapidclicking");
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, RapidClickingPlaces, testing::ValuesIn(support::SHAPES_IN_GERMAN_AND_GREEK),
                         [](const testing::TestParamInfo<support::Place>& info) {
                             return support::caseNameOf(info.param);
                         });

TEST_F(Journey, MiniGameTimingStopsThePointerByATap) {
    game.startAs(support::fightingWith("Puddlefin", "timing"));
    auto* played = startGame<gui::TimingScreen>(*this, game, "timing");
    ASSERT_TRUE(played);
    advance(700);
    game.screenshot("minigame-timing");
    const Ref<gui::TimingScreen> held = played;
    const int secondsLeft = played->timeLeft();
    // The dial's middle, where the "GO" rises from the monster.
    touch(played->dial()->localToGlobal({gui::TimingScreen::CIRCLE_OFFSET, 0}));
    advance(300);
    game.screenshot("minigame-timing-tapped");
    EXPECT_EQ(game.findAnywhere<gui::CombatMonsterPopup>(), nullptr) << "the tap is the game's, not the monster's";
    EXPECT_TRUE(std::ranges::any_of(
        held->history(), [](const std::string& line) { return line.find("touch down") != std::string::npos; }))
        << "the tap on the dial counts at once, with " << secondsLeft << " s left";
    expectTheFightGoesOn(game, "timing");
}

TEST_F(Journey, MiniGameWhackAMoleHitsTheGoodSymbols) {
    game.startAs(support::fightingWith("Sproutle", "whackamole"));
    auto* played = startGame<gui::WhackAMoleScreen>(*this, game, "whackamole");
    ASSERT_TRUE(played);
    // Held here, since its score is read after the game has closed.
    const Ref<gui::WhackAMoleScreen> held = played;
    bool shot = false;
    while (game.findAnywhere<gui::WhackAMoleScreen>()) {
        if (support::tapTheGoodSymbols(*played) > 0 && !shot) {
            game.screenshot("minigame-whackamole");
            shot = true;
        }
        advance(100);
    }
    EXPECT_GT(played->hits(), 0);
    expectTheFightGoesOn(game, "whackamole");
}

TEST_F(Journey, MiniGameDrawingTracesAcrossTheCanvas) {
    game.startAs(support::fightingWith("Zapkit", "drawing"));
    auto* played = startGame<gui::DrawingScreen>(*this, game, "drawing");
    ASSERT_TRUE(played);
    auto& canvas = *played->canvas();
    // Back and forth over the canvas, as a child would colour it in.
    support::press(canvas.localToGlobal({0, 0}));
    for (double y = 0; y <= canvas.height(); y += 6) {
        for (double x = 0; x <= canvas.width(); x += 6) support::moveFinger(canvas.localToGlobal({x, y}));
        advance(30);
    }
    game.screenshot("minigame-drawing");
    support::lift(canvas.localToGlobal({canvas.width(), canvas.height()}));
    expectTheFightGoesOn(game, "drawing");
}

/// What the fight shows around a game that a symbol must leave free: both health panels and the skill bar.
std::vector<display::Rect> fightPanels(const gui::CombatScreen& fight) {
    std::vector<display::Rect> panels;
    for (const display::DisplayObject* panel : {static_cast<const display::DisplayObject*>(&fight.userStatus()),
                                                static_cast<const display::DisplayObject*>(&fight.opponentStatus()),
                                                static_cast<const display::DisplayObject*>(fight.actionBar())}) {
        if (!panel) continue;
        if (const auto drawn = support::drawnOnStage(*panel)) panels.push_back(*drawn);
    }
    return panels;
}

constexpr std::pair WIDE{390, 180};
constexpr std::pair TABLET{256, 192};
/// Long enough into a fight for the camera to have settled into its calm bob, which no longer moves the panels.
constexpr double SETTLED_MS = 10'000;

/// Turns a phone's 20:9 window into a tablet's 4:3 and checks, a few frames later, that both health panels lie wholly
/// on the stage of the new shape. Returns the fight's screen.
gui::CombatScreen* turnToATablet(Journey& journey, support::Game& game, const std::string& gameId) {
    auto* fight = game.findAnywhere<gui::CombatScreen>();
    EXPECT_TRUE(fight);
    if (!fight) return nullptr;
    runtime::window().resize(TABLET.first, TABLET.second);
    journey.advance(50);
    game.screenshot("minigame-" + gameId + "-turned");
    const display::Rect stage{0, 0, game.stage()->stageWidth(), game.stage()->stageHeight()};
    for (const display::DisplayObject* panel : {static_cast<const display::DisplayObject*>(&fight->userStatus()),
                                                static_cast<const display::DisplayObject*>(&fight->opponentStatus())}) {
        const auto drawn = support::drawnOnStage(*panel);
        if (!drawn) continue;
        EXPECT_TRUE(drawn->x >= 0 && drawn->y >= 0 && drawn->right() <= stage.width && drawn->bottom() <= stage.height)
            << panel->name() << " at " << drawn->x << ", " << drawn->y << " (" << drawn->width << " x " << drawn->height
            << ") on a stage of " << stage.width << " x " << stage.height;
    }
    return fight;
}

/// A phone turned from 20:9 to 4:3 just after the go: the panels over the monsters kept the old shape for seconds, the
/// opponent's name and health off the stage, and symbols came up over them.
TEST_F(Journey, MiniGameWhackAMoleTakesANewShapeAtOnceAndKeepsItsSymbolsOffThePanels) {
    game.window = WIDE;
    game.startAs(support::fightingWith("Sproutle", "whackamole"));
    auto* played = startGame<gui::WhackAMoleScreen>(*this, game, "whackamole", SETTLED_MS);
    ASSERT_TRUE(played);
    const Ref<gui::WhackAMoleScreen> held = played;
    auto* fight = turnToATablet(*this, game, "whackamole");
    ASSERT_TRUE(fight);
    int seen = 0;
    while (game.findAnywhere<gui::WhackAMoleScreen>()) {
        const std::vector<display::Rect> panels = fightPanels(*fight);
        for (const auto& target : held->targets()) {
            // A symbol that pops up or shrinks away is seen from half its size on, and as it overshoots the size.
            if (!target->parent() || target->alpha() <= 0 ||
                target->scaleX() < gui::WhackAMoleScreen::IMAGE_SCALING / 2)
                continue;
            ++seen;
            const display::Rect symbol = target->boundsIn(nullptr);
            for (const auto& panel : panels)
                EXPECT_FALSE(symbol.intersects(panel))
                    << target->name() << " at " << symbol.x << ", " << symbol.y << " lies over a panel of the fight at "
                    << panel.x << ", " << panel.y;
        }
        advance(50);
    }
    EXPECT_GT(seen, 0);
    expectTheFightGoesOn(game, "whackamole");
}

/// Where a symbol that is on show is drawn, in stage coordinates, at the size that it grows to: one that pops up or
/// shrinks away counts too. Empty for one that is not on show.
std::optional<display::Rect> shownSymbol(const assets::AtlasImage& target) {
    if (!target.parent() || target.alpha() <= 0 || target.scaleX() <= 0) return std::nullopt;
    const double grown = gui::WhackAMoleScreen::IMAGE_SCALING / target.scaleX();
    const display::Rect drawn = target.boundsIn(nullptr);
    const display::Point centre = drawn.center();
    return display::Rect{centre.x - drawn.width * grown / 2, centre.y - drawn.height * grown / 2, drawn.width * grown,
                         drawn.height * grown};
}

struct TurnDuringPlay {
    support::Place place;
    /// After the countdown has begun.
    int turnAfterMs;
};

void PrintTo(const TurnDuringPlay& turn, std::ostream* out) {
    support::PrintTo(turn.place, out);
    *out << ", turned " << turn.turnAfterMs << " ms into the game";
}

class WhackAMoleTurns : public Journey, public testing::WithParamInterface<TurnDuringPlay> {
protected:
    WhackAMoleTurns() {
        game.window = std::pair{GetParam().place.width, GetParam().place.height};
        runtime::device().preferredLanguages = {GetParam().place.language};
    }
};

// A symbol that was up when the window turned kept the spot that the old shape had given it, half or wholly beyond the
// new stage's right edge, for the rest of its life. From the next frame on, every symbol on show, and one that is
// still popping up or shrinking away, lies whole on the new stage and clear of the fight's panels.
TEST_P(WhackAMoleTurns, TheSymbolsOnShowMoveIntoTheNewShape) {
    game.startAs(support::fightingWith("Sproutle", "whackamole"));
    auto* played = startGame<gui::WhackAMoleScreen>(*this, game, "whackamole", 1500);
    ASSERT_TRUE(played);
    const Ref<gui::WhackAMoleScreen> held = played;
    auto* fight = game.findAnywhere<gui::CombatScreen>();
    ASSERT_TRUE(fight);
    advance(GetParam().turnAfterMs);
    const auto upWhenTurned =
        std::ranges::count_if(held->targets(), [](const auto& target) { return shownSymbol(*target).has_value(); });
    ASSERT_GT(upWhenTurned, 0) << "no symbol on show when the window turns";
    runtime::window().resize(360, 270);
    frames();
    game.screenshot(fmt::format("minigame-whackamole-turned-{}-{}", GetParam().turnAfterMs,
                                std::string(GetParam().place.language).substr(0, 2)));
    for (int frame = 0; frame < 20 && game.findAnywhere<gui::WhackAMoleScreen>(); ++frame) {
        const display::Rect stage{0, 0, game.stage()->stageWidth(), game.stage()->stageHeight()};
        const std::vector<display::Rect> panels = fightPanels(*fight);
        for (const auto& target : held->targets()) {
            const auto symbol = shownSymbol(*target);
            if (!symbol) continue;
            EXPECT_TRUE(symbol->x >= 0 && symbol->y >= 0 && symbol->right() <= stage.width &&
                        symbol->bottom() <= stage.height)
                << target->name() << " at " << symbol->x << ", " << symbol->y << " (" << symbol->width << " x "
                << symbol->height << ") on a stage of " << stage.width << " x " << stage.height << ", frame " << frame;
            for (const auto& panel : panels)
                EXPECT_FALSE(symbol->intersects(panel))
                    << target->name() << " at " << symbol->x << ", " << symbol->y
                    << " lies over a panel of the fight at " << panel.x << ", " << panel.y << " (" << panel.width
                    << " x " << panel.height << "), frame " << frame;
        }
        if (HasFailure()) break;
        frames();
    }
    expectTheFightGoesOn(game, "whackamole");
}

// From 20:9 to 4:3, in German and Greek: with the first symbol still popping in, and later with two on show.
constexpr TurnDuringPlay TURNS[] = {{{"20x9", 600, 270, "de-DE"}, 300},
                                    {{"20x9", 600, 270, "el-GR"}, 300},
                                    {{"20x9", 600, 270, "de-DE"}, 2500},
                                    {{"20x9", 600, 270, "el-GR"}, 2500}};

INSTANTIATE_TEST_SUITE_P(FromWideToTablet, WhackAMoleTurns, testing::ValuesIn(TURNS),
                         [](const testing::TestParamInfo<TurnDuringPlay>& info) {
                             return fmt::format("{}_{}ms", support::caseNameOf(info.param.place),
                                                info.param.turnAfterMs);
                         });

/// The same turn during the drawing game once left the opponent's bar cut until the game had ended.
TEST_F(Journey, MiniGameDrawingTakesANewShapeAtOnce) {
    game.window = WIDE;
    game.startAs(support::fightingWith("Zapkit", "drawing"));
    auto* played = startGame<gui::DrawingScreen>(*this, game, "drawing", SETTLED_MS);
    ASSERT_TRUE(played);
    ASSERT_TRUE(turnToATablet(*this, game, "drawing"));
    expectTheFightGoesOn(game, "drawing");
}

}  // namespace

#include "gui/components/combat/popups/CombatMonsterPopup.h"
#include "gui/components/minigames/DrawingComponent.h"
#include "gui/components/minigames/DrawingScreen.h"
#include "gui/components/minigames/MiniGameTutorialPopups.h"
#include "gui/components/minigames/RapidClickingScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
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

/// Chooses the mini-game's skill, reads its tutorial, and returns the game once it has begun.
template <class Game>
Game* startGame(Journey& journey, support::Game& game, const std::string& gameId) {
    auto* screen = support::enterFirstStageFight(game);
    if (!screen) return nullptr;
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

}  // namespace

#include "assets/AtlasImage.h"
#include "devserver/rules/Call.h"
#include "devserver/rules/monsters.h"
#include "gui/components/combat/popups/CombatMonsterPopup.h"
#include "gui/components/minigames/DrawingComponent.h"
#include "gui/components/minigames/DrawingScreen.h"
#include "gui/components/minigames/MiniGameTutorialPopups.h"
#include "gui/components/minigames/RapidClickingScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/vo/combat/ActionVO.h"
#include "support/display.h"
#include "support/journey/Journey.h"
#include "support/journey/fights.h"

namespace {

using support::Journey;

constexpr double GROWN = 0.3;

/// A player whose only fighter is a young monster of that kind, whose skills include its element's mini-game, which
/// the player has not played yet.
void fightingWith(support::Game& game, const std::string& sku, const std::string& gameId) {
    game.startAs([sku, gameId](devserver::Call& call) {
        support::players::afterTutorial(call);
        devserver::addMonster(call, sku, 3);
        call.player.offense = {sku};
        call.player.unseenMiniGames = {gameId};
    });
}

/// The action slot of the skill that starts the game, counted from 1; 0 without one.
int slotOf(const gui::CombatScreen& screen, const std::string& gameId) {
    for (std::size_t slot = 0; slot < screen.actions().size(); ++slot) {
        if (screen.actions()[slot]->miniGame() == gameId) return static_cast<int>(slot) + 1;
    }
    return 0;
}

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
    const int slot = slotOf(*screen, gameId);
    EXPECT_NE(slot, 0) << "no skill starts " << gameId;
    if (slot == 0) return nullptr;
    game.tap("COMBAT_ACTION_PROVIDER_" + std::to_string(slot));

    // A game not played before explains itself first.
    auto* tutorial = game.waitFor<gui::BaseMiniGamesTutorialPopup>(30'000);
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
    fightingWith(game, "Cindercub", "rapidclicking");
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
    fightingWith(game, "Puddlefin", "timing");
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
    fightingWith(game, "Sproutle", "whackamole");
    auto* played = startGame<gui::WhackAMoleScreen>(*this, game, "whackamole");
    ASSERT_TRUE(played);
    // Held here, since its score is read after the game has closed.
    const Ref<gui::WhackAMoleScreen> held = played;
    bool shot = false;
    while (game.findAnywhere<gui::WhackAMoleScreen>()) {
        for (std::size_t i = 0; i < played->targets().size(); ++i) {
            const auto& target = *played->targets()[i];
            // Only a symbol that has grown enough to be seen is tapped, as a player would.
            if (!target.visible() || !target.touchable() || target.scaleX() < GROWN || !played->sequence().at(i))
                continue;
            if (!shot) game.screenshot("minigame-whackamole");
            shot = true;
            touch(target);
        }
        advance(100);
    }
    EXPECT_GT(played->hits(), 0);
    expectTheFightGoesOn(game, "whackamole");
}

TEST_F(Journey, MiniGameDrawingTracesAcrossTheCanvas) {
    fightingWith(game, "Zapkit", "drawing");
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

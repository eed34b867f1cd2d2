#include <numbers>

#include "assets/AtlasImage.h"
#include "assets/Scale.h"
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/components/minigames/DrawingComponent.h"
#include "gui/components/minigames/DrawingScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "gui/minigames/MiniGameFixture.h"
#include "kernel/time/TimerVO.h"
#include "platform/display/Container.h"
#include "platform/tween/Tween.h"

namespace gui::testing {
namespace {

using kernel::DifficultyE;
constexpr double PI = std::numbers::pi;

double degrees(double angle) {
    return angle / 180 * PI;
}

class MiniGamesTest : public MiniGameFixture {};

// Timing -------------------------------------------------------------------------------------------------------------

TEST_F(MiniGamesTest, TimingScoresByTheSliceOfItsLayoutsTable) {
    struct Case {
        int layout;
        double angle;
        double points;
    };
    const Case cases[] = {{1, 90, 1},    {1, 100, 0.9}, {1, 105, 0.8}, {1, 0, 0},     {2, 10, 1},
                          {2, 20, 0.95}, {3, 175, 1},   {4, 0, 0.55},  {4, 180, 0.5}, {5, 0, 0.5}};
    for (const Case& each : cases) {
        EXPECT_EQ(TimingScreen::pointsAt(TimingScreen::tableOf(each.layout), degrees(each.angle)), each.points)
            << "layout " << each.layout << " at " << each.angle;
    }
    EXPECT_EQ(TimingScreen::tableOf(1).size(), 43u);
    EXPECT_EQ(TimingScreen::tableOf(4).size(), 42u);
}

TEST_F(MiniGamesTest, TheEasiestTimingGameAlwaysShowsTheMiddleZoneAndTheNextNever) {
    for (int round = 0; round < 6; ++round) {
        const auto easiest = make<TimingScreen>();
        easiest->difficulty = DifficultyE::NAIVE;
        layers->interactionLayer().addChild(*easiest);
        const auto easy = make<TimingScreen>();
        easy->difficulty = DifficultyE::EASY;
        layers->interactionLayer().addChild(*easy);
        frames();
        EXPECT_EQ(easiest->colorLayout(), 1);
        EXPECT_NE(easy->colorLayout(), 1);
        layers->interactionLayer().removeChild(*easiest, true);
        layers->interactionLayer().removeChild(*easy, true);
    }
}

TEST_F(MiniGamesTest, APerfectTapStopsThePointerOnTheBestZoneAndEndsTheGame) {
    auto& game = play<TimingScreen>("timing", DifficultyE::NAIVE, 5);
    screenshot("minigame-timing");
    game.pointer()->setRotation(degrees(88));
    tween::killTweensOf(*game.pointer());
    frames();
    tapScreen();
    EXPECT_DOUBLE_EQ(game.pointer()->rotation(), PI / 2);
    tapScreen();
    advance(1000);
    EXPECT_EQ(results(), std::vector<double>{1}) << "one tap ends the game";
}

// On a slow device a frame lasts long, and the pointer's animation may move it on after the stage has drawn it: a tap
// that comes before the next frame answers where the player saw the pointer, not where it has got to meanwhile.
TEST_F(MiniGamesTest, ATimingTapScoresThePointerAsLastDrawn) {
    struct Case {
        double drawn;
        double movedOnTo;
        double points;
    };
    const Case cases[] = {{100, 105, 0.9}, {105, 100, 0.8}, {88, 130, 1}};
    for (const Case& each : cases) {
        auto& game = play<TimingScreen>("timing", DifficultyE::NAIVE, 5);
        ASSERT_EQ(game.colorLayout(), 1);
        tween::killTweensOf(*game.pointer());
        game.pointer()->setRotation(degrees(each.drawn));
        frames();
        game.pointer()->setRotation(degrees(each.movedOnTo));
        tapScreen();
        advance(1000);
        ASSERT_FALSE(results().empty()) << "drawn at " << each.drawn;
        EXPECT_EQ(results().back(), each.points) << "drawn at " << each.drawn << ", moved on to " << each.movedOnTo;
        module->unmediate(game);
        frames();
    }
}

TEST_F(MiniGamesTest, NoTapBeforeTheEndScoresTheLowest) {
    play<TimingScreen>("timing", DifficultyE::EXTREME, 2);
    advance(3000);
    EXPECT_EQ(results(), std::vector<double>{0.1});
}

// The game's "GO" rises from the monster, where the dial's middle lies, on the layer above the game. A tap there used
// to end the text and nothing else: the game did not count it.
TEST_F(MiniGamesTest, ATapOnTheDialUnderAFloatingTextCountsForTheGame) {
    const auto info = make<AnimatedCombatInfoComponent>();
    layers->interactionLayer().addChild(*info);
    auto& game = play<TimingScreen>("timing", DifficultyE::NAIVE, 5);
    const display::Point middle = game.dial()->localToGlobal({TimingScreen::CIRCLE_OFFSET, 0});
    info->setLinkPosition("player_0", info->globalToLocal(middle));
    info->addInfo(kernel::CombatInfoTypeE::GO, "player_0", 0, {}, numbers::NOT_SET);
    advance(300);
    ASSERT_EQ(info->playing().size(), 1u);

    support::tap(middle);
    frames();
    advance(1000);
    EXPECT_EQ(results().size(), 1u) << "the tap counts at once";
    EXPECT_TRUE(info->playing().empty()) << "and still ends the text that a tap may end";
}

// Whack-a-mole -------------------------------------------------------------------------------------------------------

TEST_F(MiniGamesTest, WhackAMoleSchedulesEverySymbolAndEndsWithAGoodOne) {
    for (int round = 0; round < 5; ++round) {
        auto& game = play<WhackAMoleScreen>("whackamole", DifficultyE::EXTREME, 10);
        ASSERT_EQ(game.sequence().size(), 12u);
        EXPECT_TRUE(game.sequence().back());
        EXPECT_EQ(std::ranges::count(game.sequence(), true), 8);
        EXPECT_DOUBLE_EQ(game.interval(), 750);
        module->unmediate(game);
        frames();
    }
}

// A further user (the tutorial popup or a server reply sends one) used to append the cells again and dress the
// symbols once more, so that symbols could cover each other.
TEST_F(MiniGamesTest, WhackAMoleBuildsItsSymbolsAndCellsOnlyOnce) {
    auto& game = play<WhackAMoleScreen>("whackamole", DifficultyE::NAIVE, 6);
    const auto cells = game.freeCells().size();
    const auto children = game.playArea()->numChildren();
    EXPECT_GT(cells, 0u);
    answerUser();
    answerUser();
    EXPECT_EQ(game.freeCells().size(), cells);
    EXPECT_EQ(game.playArea()->numChildren(), children);
    EXPECT_EQ(game.targets()[0]->alpha(), 1) << "the first symbol, shown at the start, stays shown";
}

// The player's record is usually known before the screen's first layout, whose first resize sets only the width: the
// grid used to be laid out then, with no rows, and never again, so that every symbol came at a random point.
TEST_F(MiniGamesTest, WhackAMoleLaysItsGridOutInTheSizeThatTheScreenGets) {
    const auto game = make<WhackAMoleScreen>();
    game->difficulty = DifficultyE::NAIVE;
    game->time = 6;
    game->setUser(user.get());
    layers->interactionLayer().addChildAt(*game, 0);
    frames();
    const LayoutGroup& area = *game->playArea();
    EXPECT_DOUBLE_EQ(area.width(), stage->stageWidth() * 2 / 3);
    EXPECT_DOUBLE_EQ(area.height(), stage->stageHeight() * 2 / 3);
    ASSERT_GE(game->freeCells().size(), game->sequence().size()) << "a cell for every symbol";
    for (const Point& cell : game->freeCells()) {
        EXPECT_LE(cell.x + WhackAMoleScreen::IMAGE_SIZE, area.width());
        EXPECT_LE(cell.y + WhackAMoleScreen::IMAGE_SIZE, area.height());
    }
    layers->interactionLayer().removeChild(*game, true);
}

TEST_F(MiniGamesTest, GoodSymbolsCountUpAndBadOnesDownAgainstTheNumberOfGoodOnes) {
    for (const bool good : {true, false}) {
        // Held, since the screen that has ended is let go before its hits are read.
        const Ref<WhackAMoleScreen> game = play<WhackAMoleScreen>("whackamole", DifficultyE::NAIVE, 6);
        game->targets()[0]->setTouchable(true);  // a finger on every shown symbol as it comes
        for (std::size_t i = 0; i < game->sequence().size(); ++i) {
            assets::AtlasImage& target = *game->targets()[i];
            if (game->sequence()[i] == good) {
                advance(100);
                support::tap(support::centerOf(target));
                frames();
            }
            if (good && i == 2) screenshot("minigame-whackamole");
            advance(game->interval() - (game->sequence()[i] == good ? 100 : 0));
        }
        advance(6000);
        EXPECT_EQ(game->hits(), good ? 4 : -2);
        module->unmediate(*game);
        frames();
    }
    EXPECT_EQ(results(), (std::vector<double>{1, 0.1}));
}

// Drawing ------------------------------------------------------------------------------------------------------------

/// A reference of 10 x 6 pixels, opaque where `opaque` says, at one pixel a point.
gpu::Bitmap reference(const std::function<bool(int, int)>& opaque) {
    gpu::Bitmap picture(10, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) picture.setPixel(x, y, opaque(x, y) ? 0xFF000000 : 0x80000000);
    }
    return picture;
}

TEST_F(MiniGamesTest, TheLastRowAndColumnOfTheReferenceCanNeverBeCovered) {
    const auto everywhere = reference([](int, int) { return true; });
    const auto canvas = make<DrawingComponent>("arc", &everywhere, 1);
    EXPECT_EQ(canvas->total(), 10 * 5) << "the last row is no target; the last column counts";
    canvas->addPaint(5, 3, 20);
    EXPECT_EQ(canvas->current(), 9 * 5);
    EXPECT_LT(canvas->percent(), 1);
    canvas->addPaint(5, 3, 20);
    EXPECT_EQ(canvas->current(), 9 * 5) << "painting the same place again covers nothing new";

    const auto none = reference([](int, int) { return false; });
    EXPECT_TRUE(std::isnan(make<DrawingComponent>("arc", &none, 1)->percent()));
}

TEST_F(MiniGamesTest, TheBrushIsRoundPaintsBlocksAtHalfScaleAndStopsAtTheBorders) {
    const auto canvas = make<DrawingComponent>("arc", nullptr, 1);
    canvas->addPaint(20, 20, 3);
    const gpu::Bitmap& mask = canvas->mask();
    EXPECT_EQ(mask.pixel(20, 20), DrawingComponent::OPAQUE_WHITE);
    EXPECT_EQ(mask.pixel(17, 20), DrawingComponent::OPAQUE_WHITE) << "on the cross through the centre";
    EXPECT_EQ(mask.pixel(17, 17), 0u) << "beyond the radius";
    EXPECT_EQ(mask.pixel(23, 20), 0u) << "the brush ends before x + radius";
    EXPECT_TRUE(canvas->updatePending());
    frames();
    EXPECT_FALSE(canvas->updatePending());
    const auto before = canvas->mask();
    canvas->addPaint(-30, -30, 5);
    EXPECT_EQ(canvas->mask(), before);
    EXPECT_FALSE(canvas->updatePending()) << "nothing changed, nothing to upload";

    const auto half = make<DrawingComponent>("arc", nullptr, 0.5);
    half->addPaint(10, 10, 1);
    ASSERT_EQ(half->mask().width(), canvas->mask().width()) << "the mask keeps the picture's own size";
    // The point (10, 10) is the block from (20, 20); its neighbours on the cross add blocks beside it only.
    for (const auto& [x, y] : {std::pair{20, 20}, {21, 21}, {20, 21}, {21, 20}, {18, 20}, {20, 18}}) {
        EXPECT_EQ(half->mask().pixel(x, y), DrawingComponent::OPAQUE_WHITE) << x << "," << y;
    }
    EXPECT_EQ(half->mask().pixel(19, 19), 0u);
    EXPECT_EQ(half->mask().pixel(22, 22), 0u);
}

class DrawingGameTest : public MiniGamesTest {
protected:
    /// Every pattern of the easiest games, each a bar of opaque pixels across the top of its picture.
    void writeReferences(bool complete = true) const {
        const int factor = assets::Scale::FACTOR();
        for (const auto& pattern : DrawingScreen::patternsOf(DifficultyE::NAIVE)) {
            gpu::Bitmap picture(factor * 150, factor * 96);
            for (int y = 0; y < factor * 10; ++y) {
                for (int x = 0; x < factor * 30; ++x) picture.setPixel(x, y, 0xFF000000);
            }
            const std::string path = "data/assets/" + std::to_string(factor) + "x/" + pattern + ".png";
            if (complete) writePackageFile(path, support::pngBytes(picture));
        }
    }

    /// A stroke over the bar, in stage coordinates.
    void trace(DrawingScreen& game, double pressure = 1) {
        const DisplayObject& canvas = *game.canvas();
        const Point from = canvas.localToGlobal({0, 4});
        stage->touch(1, display::TouchPhase::Began, from, pressure);
        for (double x = 0; x <= 30; x += 5)
            stage->touch(1, display::TouchPhase::Moved, canvas.localToGlobal({x, 4}), pressure);
        stage->touch(1, display::TouchPhase::Ended, canvas.localToGlobal({30, 4}), pressure);
        frames();
    }
};

TEST_F(DrawingGameTest, LiftingTheFingerOverAFullyTracedPatternWins) {
    writeReferences();
    auto& game = play<DrawingScreen>("drawing", DifficultyE::NAIVE, 6);
    ASSERT_NE(game.canvas(), nullptr);
    trace(game, 0);
    EXPECT_EQ(game.canvas()->current(), 0) << "a touch without pressure paints nothing";
    trace(game);
    EXPECT_GT(game.canvas()->percent(), 0.95);
    screenshot("minigame-drawing");
    advance(1000);
    EXPECT_EQ(results(), std::vector<double>{1});
}

TEST_F(DrawingGameTest, TimeOverReportsTheShareCovered) {
    writeReferences();
    auto& game = play<DrawingScreen>("drawing", DifficultyE::NAIVE, 3);
    const Point at = game.canvas()->localToGlobal({0, 4});
    stage->touch(1, display::TouchPhase::Began, at, 1);
    stage->touch(2, display::TouchPhase::Began, game.canvas()->localToGlobal({28, 4}), 1);
    frames();
    const double share = game.canvas()->percent();
    EXPECT_GT(share, 0);
    EXPECT_LT(share, 0.95) << "the second finger paints nothing";
    advance(4000);
    ASSERT_EQ(results().size(), 1u);
    EXPECT_NEAR(results()[0], std::max(share, 0.1), 1e-12);
}

// Without its reference the game would wait for ever and hold the fight's turn.
TEST_F(DrawingGameTest, AMissingReferenceGivesUpTheGameWithTheFallback) {
    writeReferences(false);
    log.expect("cannot load the reference image");
    log.allow("asset file not found");
    request("drawing", DifficultyE::NAIVE, 6);
    answerUser();
    advance(100);
    EXPECT_EQ(results(), std::vector<double>{0.8});
    EXPECT_EQ(find<DrawingScreen>(), nullptr);
}

// Every game ---------------------------------------------------------------------------------------------------------

class GameAwayTest : public DrawingGameTest {
protected:
    /// Away as the shell sends the application there and brings it back: the timers sleep and then catch up, the
    /// tweens stand, and timeouts run on.
    void away(double ms) {
        runtime::setActive(false);
        kernel::TimerVO::background();
        tween::pauseAll();
        skip(ms);
        runtime::setActive(true);
        kernel::TimerVO::foreground();
        tween::resumeAll();
        frames(2);
    }
};

// A call or a look at another app used to cost the game: the countdown made up for the time away and the game was over
// on return, graded on what had been done before; the whack-a-mole's symbols had all come and gone meanwhile.
TEST_F(GameAwayTest, AGamesTimeStandsStillInTheBackgroundAndGoesOnOnReturn) {
    writeReferences();
    const auto shown = [](const BaseMiniGameScreen& game) {
        const auto* moles = dynamic_cast<const WhackAMoleScreen*>(&game);
        return moles ? std::ranges::count_if(moles->targets(), [](const auto& target) { return target->alpha() > 0; })
                     : 0;
    };
    std::size_t played = 0;
    for (const std::string id : {"rapidclicking", "whackamole", "timing", "drawing"}) {
        SCOPED_TRACE(id);
        const Ref<BaseMiniGameScreen> game = &play<BaseMiniGameScreen>(id, DifficultyE::NAIVE, 6);
        advance(2500);
        const int left = game->timeLeft();
        const auto symbols = shown(*game);
        ASSERT_GT(left, 1);

        away(20'000);
        EXPECT_EQ(game->timeLeft(), left) << "the countdown stood still";
        EXPECT_EQ(shown(*game), symbols) << "no symbol came or went while away";
        EXPECT_EQ(results().size(), played) << "the game is still on";

        advance((left - 1) * 1000 - 100);
        EXPECT_GT(game->timeLeft(), 0);
        EXPECT_LT(game->timeLeft(), left) << "and goes on";
        EXPECT_EQ(results().size(), played);
        advance(2500);
        EXPECT_EQ(results().size(), ++played) << "time is over once the seconds left have passed";
        module->unmediate(*game);
        frames();
    }
}

}  // namespace
}  // namespace gui::testing

/*
 * Checks the frame that surrounds a mini-game: placing it, counting down, grading, reporting the
 * result and taking the game away. Rapid clicking serves as the example game, because its result
 * is simply the share of taps made. Time moves by advance, and deadlines of a second are mostly
 * bracketed, with a look at about 900 ms and another at about 1100 ms. The steps follow one
 * another as request, user, position, GO, countdown, result and, a second later, the report.
 */
#include "gui/components/common/ClockComponent.h"
#include "gui/components/minigames/MiniGameTutorialPopups.h"
#include "gui/components/minigames/RapidClickingScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/minigames/MiniGameFixture.h"
#include "gui/view/minigames/MiniGameMediators.h"
#include "platform/display/Quad.h"

namespace gui::testing {
namespace {

using kernel::CombatInfoTypeE;
using kernel::DifficultyE;

class MiniGameFrameTest : public MiniGameFixture {};

TEST_F(MiniGameFrameTest, ResultsAreGradedAtTheUpperBoundOfEachGrade) {
    // The bounds 0.25, 0.5, 0.75 and 0.95 belong to the lower grade: 0.25 is still grade 1, while
    // 0.2501 is grade 2.
    const std::pair<double, int> cases[] = {{0.1, 1},  {0.25, 1}, {0.2501, 2}, {0.5, 2}, {0.75, 3},
                                            {0.76, 4}, {0.95, 4}, {0.951, 5},  {1, 5}};
    for (const auto& [result, grade] : cases) EXPECT_EQ(BaseMiniGameScreenMediator::grade(result), grade) << result;
}

TEST_F(MiniGameFrameTest, AnUnknownGameIsAnsweredAtOnceWithTheFallbackAndShowsNothing) {
    for (const std::string id : {"", "pinball"}) {
        // Neither the user nor a position is sent, so the answer cannot depend on them.
        request(id, DifficultyE::NORMAL, 5);
        EXPECT_EQ(find<BaseMiniGameScreen>(), nullptr);
    }
    EXPECT_EQ(results(), (std::vector<double>{0.8, 0.8}));
    EXPECT_EQ(messages->payloads(KernelNotifications::MINI_GAME_RESULT)[0].combatMonster, monster);
}

// The go may come before the scene has said where the monster stands; a position of the other slot changes nothing.
TEST_F(MiniGameFrameTest, TheGameStartsOnlyOnceItIsPlacedOverTheMonster) {
    request("rapidclicking", DifficultyE::NAIVE, 4);
    EXPECT_EQ(messages->last(KernelNotifications::REQUEST_MONSTER_2D_POINT), "player_0");
    answerUser();
    EXPECT_EQ(messages->count(GUINotifications::START_MINI_GAME), 1) << "no tutorial is due";
    auto& game = *find<RapidClickingScreen>();
    placeMonster("player_1");
    // Twice the wait between GO and countdown, so a start wrongly set off by the other slot would
    // show by now.
    advance(2000);
    EXPECT_FALSE(game.position());
    EXPECT_EQ(game.timeLeft(), 0);
    EXPECT_TRUE(infos->infos.empty());

    placeMonster();
    const double scale = stage->contentScale();
    // The scene reports pixels and the game stands in stage points. Only x comes from the monster;
    // y is the middle of the stage, whatever the message said.
    EXPECT_DOUBLE_EQ(game.position()->x, MONSTER_X_PIXELS / scale);
    EXPECT_DOUBLE_EQ(game.position()->y, stage->stageHeight() / 2);
    ASSERT_EQ(infos->infos.size(), 1u);
    EXPECT_EQ(infos->infos[0], std::make_pair(int(CombatInfoTypeE::GO), std::string("player_0")));
    advance(900);
    EXPECT_EQ(game.timeLeft(), 0) << "the countdown begins a second after GO";
    advance(200);
    EXPECT_EQ(game.timeLeft(), 4);
}

// Before the user had given the game its title, the clock read "0s" over the fight: a zero time stands for a clock
// that knows no time, and shows nothing. With the help first, the help bears the title and the clock waits for the go.
TEST_F(MiniGameFrameTest, TheClockShowsNothingUntilItHasTheTitleOrTheTime) {
    const auto shown = [this] {
        const auto* clock = find<ClockComponent>();
        // Visibility is not inherited by the flag itself, so the clock counts as hidden if it or
        // an ancestor is. Without a clock the loop is skipped and "(none)" comes back.
        for (const display::DisplayObject* object = clock; object; object = object->parent()) {
            if (!object->visible()) return std::string("(hidden)");
        }
        return clock ? clock->text() : std::string("(none)");
    };
    const struct {
        bool withTutorial;
        const char* beforeTheGo;
    } cases[] = {{false, "Power Surge"}, {true, "(hidden)"}};
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.withTutorial ? "after the help" : "without help");
        request("rapidclicking", DifficultyE::NAIVE, 4, shape.withTutorial);
        EXPECT_EQ(shown(), "(hidden)") << "the user has not answered yet";
        answerUser();
        if (shape.withTutorial) answerUser();  // the help's own request
        EXPECT_EQ(shown(), shape.beforeTheGo);
        if (shape.withTutorial) find<BaseMiniGamesTutorialPopup>()->goBack();
        placeMonster();
        advance(500);
        EXPECT_EQ(shown(), shape.beforeTheGo) << "the GO rises";
        advance(600);
        // The number and its unit are joined by a no-break space; an ordinary space would not
        // match.
        EXPECT_EQ(shown(), "4\u00a0s");
        // Takes the game away before its time ends, so that the next case finds only its own
        // screen and messages.
        module->unmediate(*find<BaseMiniGameScreen>());
        settle();
        messages->clear();
    }
}

TEST_F(MiniGameFrameTest, AResultIsShownLoggedAndReportedASecondLaterAndTheGameGoes) {
    auto& game = play<RapidClickingScreen>("rapidclicking", DifficultyE::NAIVE, 4);
    for (int tap = 0; tap < 15; ++tap) tapScreen();
    EXPECT_EQ(game.clicks(), 15);
    tapScreen();
    EXPECT_EQ(game.clicks(), 15) << "taps after the burst are ignored";
    // The log and the floating text come at once with the burst; only the report to the kernel
    // waits for the second to pass.
    EXPECT_NE(kernel::BattleLog::instance().wholeText().find("Power Surge: a perfect result!"), std::string::npos);
    EXPECT_EQ(infos->infos.back().first, int(CombatInfoTypeE::MINI_GAME_RESULT_5));
    screenshot("minigame-rapidclicking-burst");
    advance(900);
    EXPECT_TRUE(results().empty());
    advance(200);
    EXPECT_EQ(results(), std::vector<double>{1});
    EXPECT_EQ(find<RapidClickingScreen>(), nullptr);
}

// A player who taps fast keeps tapping for a moment after the game has ended. No tap of that run, nor a finger that
// was down on the game when it went, reaches the fight beneath; the first tap after a rest does.
TEST_F(MiniGameFrameTest, TapsThatRunOnPastTheGamesEndDoNotReachTheFightBeneath) {
    const auto beneath = make<display::Quad>(stage->stageWidth(), stage->stageHeight());
    // Index 0 puts the quad under the other layers, so it counts just the touches that they let
    // through.
    layers->addChildAt(*beneath, 0);
    int reached = 0;
    beneath->onTouch.add(unowned([&](TouchEvent& event) {
        if (event.touch(*beneath, TouchPhase::Began)) ++reached;
    }));
    const display::Point spot{stage->stageWidth() / 2, stage->stageHeight() - 10};
    auto& game = play<RapidClickingScreen>("rapidclicking", DifficultyE::NAIVE, 4);
    const auto tapFor = [&](double ms) {
        // Taps at the start of each 120 ms step: 15 * 120 gives exactly the 15 taps of the burst,
        // and 720 gives six more.
        for (double tapped = 0; tapped < ms; tapped += 120) {
            support::tap(spot);
            advance(120);
        }
    };
    tapFor(15 * 120);
    ASSERT_EQ(game.clicks(), 15);
    ASSERT_TRUE(results().empty());
    tapFor(720);
    // The finger goes down about 840 ms after the burst and stays down for 300 ms, so the game
    // disappears under it. The lift then comes when no game is left to take it.
    support::press(spot);
    advance(300);
    ASSERT_EQ(find<RapidClickingScreen>(), nullptr) << "the game went a second after the burst";
    support::lift(spot);
    advance(100);
    tapFor(600);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(results(), std::vector<double>{1}) << "the taps after the burst change nothing of the result";

    // The rest is measured after the last tap of the run; a tap before it is over would still be
    // swallowed.
    advance(BaseMiniGameScreen::TAPPING_REST_MS);
    support::tap(spot);
    EXPECT_EQ(reached, 1);
}

TEST_F(MiniGameFrameTest, TimeOverReportsTheShareOfTapsAndShowsItsGradeOnTheClock) {
    auto& game = play<RapidClickingScreen>("rapidclicking", DifficultyE::NAIVE, 4);
    for (int tap = 0; tap < 7; ++tap) tapScreen();
    // The target grows evenly from 0.6 to 1 over the 15 taps, so seven taps give about 0.787.
    EXPECT_NEAR(game.targetScale(), 0.6 + 0.4 * 7 / 15, 1e-12);
    // Seven of 15 is about 0.467, above 0.25 and not above 0.5, hence grade 2.
    advance(4000);
    EXPECT_NE(findText("Not bad"), nullptr) << "grade 2, on the clock once the countdown has ended";
    advance(1000);
    ASSERT_EQ(results().size(), 1u);
    EXPECT_NEAR(results()[0], 7.0 / 15, 1e-12);
}

TEST_F(MiniGameFrameTest, NothingAchievedStillGivesTheLowestResult) {
    play<RapidClickingScreen>("rapidclicking", DifficultyE::EXTREME, 3);
    advance(3000);
    advance(1000);
    // No tap is a share of 0, yet 0.1 is reported, which falls in grade 1.
    EXPECT_EQ(results(), std::vector<double>{0.1});
    EXPECT_EQ(infos->infos.back().first, int(CombatInfoTypeE::MINI_GAME_RESULT_1));
}

TEST_F(MiniGameFrameTest, AGameRemovedWhileItsResultWaitsReportsNothing) {
    play<RapidClickingScreen>("rapidclicking", DifficultyE::NAIVE, 4);
    for (int tap = 0; tap < 15; ++tap) tapScreen();
    // The burst has already set the report going; removing the game within that second must cancel
    // it. The two seconds that follow reach well past the moment it was due.
    module->unmediate(*find<RapidClickingScreen>());
    advance(2000);
    EXPECT_TRUE(results().empty());
}

/// A game that hands over whatever it is told to, as a faulty game would.
class FaultyScreen final : public BaseMiniGameScreen {
public:
    std::string gameId() const override { return "faulty"; }
    // Passes the value on unchanged, so whatever limits apply are those of publishResult.
    void publish(double result) { publishResult(result); }

protected:
    // There is no content to build, so the screen declares itself ready at once.
    void initializeGameContent() override { setInitialized(); }
};

TEST_F(MiniGameFrameTest, AResultOutsideTheLimitsIsWarnedAboutWithTheHistoryAndClamped) {
    const auto screen = make<FaultyScreen>();
    std::vector<double> handed;
    screen->onResult.add(unowned([&handed](double result) { handed.push_back(result); }));
    layers->interactionLayer().addChild(*screen);
    frames();
    // Expected before anything is published, since the warnings are logged during the calls below.
    // The history in the message begins with the screen's construction.
    log.expect("received result outside of limits\n0.0s: construct faulty minigame screen");
    log.expect("received NaN result");
    screen->publish(1.2);
    screen->publish(-3);
    // NaN compares false with both limits, so a plain range check would let it through; it has its
    // own warning and becomes 0.
    screen->publish(std::nan(""));
    screen->publish(0.4);
    // 1.2 becomes 1, -3 becomes 0 and 0.4 passes unchanged. As 0 stays 0 here, the lowest reported
    // result of 0.1 is not set by publishResult.
    EXPECT_EQ(handed, (std::vector<double>{1, 0, 0, 0.4}));
}

TEST_F(MiniGameFrameTest, AGameWithoutItsIdIsAProgrammingFault) {
    // The class compiles without a gameId of its own, so the omission shows only when an object is
    // made, as a logic_error.
    class Nameless final : public BaseMiniGameScreen {};
    EXPECT_THROW(make<Nameless>(), std::logic_error);
}

}  // namespace
}  // namespace gui::testing

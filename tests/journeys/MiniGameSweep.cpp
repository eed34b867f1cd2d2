#include <deque>

#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/components/minigames/DrawingComponent.h"
#include "gui/components/minigames/DrawingScreen.h"
#include "gui/components/minigames/MiniGameTutorialPopups.h"
#include "gui/components/minigames/RapidClickingScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "journeys/LayoutSweep.h"
#include "kernel/enums/CombatEnums.h"
#include "kernel/resources/ResourceManager.h"
#include "support/display.h"
#include "support/journey/fights.h"
#include "support/journey/miniGames.h"

// The four mini-games as the player meets them in a fight: the popup that explains a game not played before, its go,
// its play and its result.

namespace {

using sweep::WAIT_MS;

/// Short enough that the result is still shown: the game hands it to the fight and goes a second after it comes.
constexpr double RESULT_SETTLE_MS = 400;
/// How much of the bubble the player grows, and how much of the rune is traced: short of what a perfect grade takes,
/// so that the four games show grades of their own (all but the good one, which a second bubble grown further shows).
constexpr double CLICKED_SHARE = 0.4;
constexpr double CLICKED_WELL_SHARE = 0.65;
constexpr double TRACED_SHARE = 0.7;
/// The grades that a game's result can have, from weak to perfect.
constexpr int GRADES = 5;
/// Between two taps of a quick finger.
constexpr double TAP_MS = 60;
/// How often the sweep looks while a game plays: each frame drawn costs more than all else, and the game's own
/// timers and tweens keep their moments in between.
constexpr double STEP_MS = 100;

struct MiniGame {
    const char* name;
    /// A monster whose skills include the game.
    const char* monster;
    const char* id;
    /// How much of the bubble the player grows, where the game has one.
    double clicked = CLICKED_SHARE;
    /// The side that the player has chosen, which picks the symbols to tap and the help that names them; -1 for none.
    int side = -1;
    /// Only the help is looked at, where the play is that of a game before.
    bool helpOnly = false;
};
constexpr int EVOLUTION_SIDE = 1;
constexpr MiniGame GAMES[] = {
    {"rapid clicking", "Cindercub", "rapidclicking"},
    {"timing", "Puddlefin", "timing"},
    {"whack-a-mole", "Sproutle", "whackamole"},
    {"drawing", "Zapkit", "drawing"},
    {"rapid clicking well", "Cindercub", "rapidclicking", CLICKED_WELL_SHARE},
    {"whack-a-mole on the evolution side", "Sproutle", "whackamole", CLICKED_SHARE, EVOLUTION_SIDE, true}};

bool wrote(const gui::BaseMiniGameScreen& screen, std::string_view line) {
    return std::ranges::any_of(screen.history(),
                               [line](const std::string& entry) { return entry.find(line) != std::string::npos; });
}

/// Owns the monsters of all four games, and fights with that game's, which it has not played yet.
devserver::Game::Setup sweepPlayer(const MiniGame& first) {
    return [first](devserver::Call& call) {
        devserver::players::afterTutorial(call);
        // A game whose help alone is read brings no monster, so that the collection and with it the fights' draws
        // stay those of the games played.
        for (const MiniGame& played : GAMES) {
            if (!played.helpOnly) support::addMiniGameMonster(call, played.monster);
        }
        call.player.offense = {first.monster};
        call.player.unseenMiniGames = {first.id};
        call.player.side = first.side;
    };
}

class MiniGameSweep : public sweep::LayoutSweep {
protected:
    /// Plays each game in a fight of its own at the first stage, and looks at each of its stops.
    void playEach(std::initializer_list<MiniGame> games) {
        bool first = true;
        for (const MiniGame& played : games) {
            ASSERT_TRUE(enterFight(played, first)) << "No fight for " << played.name;
            first = false;
            playing_ = &played;
            visit(stopsOf(played));
        }
        tutorial_ = nullptr;
        played_ = nullptr;
        playing_ = nullptr;
    }

    /// Into a fight at the first stage with the game's monster, which has not played it yet. A second game comes
    /// after the game was closed and the server changed the team, as the dev server's players are set up.
    bool enterFight(const MiniGame& played, bool first) {
        if (first) {
            game.startAs(sweepPlayer(played));
        } else {
            server.editPlayer([&played](devserver::Player& player) {
                player.offense = {played.monster};
                player.unseenMiniGames = {played.id};
                player.side = played.side;
            });
            game.restart();
        }
        return (screen_ = support::enterFirstStageFight(game)) != nullptr;
    }

    std::vector<Stop> stopsOf(const MiniGame& played) {
        const std::string name = played.name;
        Stop help{names_.emplace_back(name + " help").c_str(), [this, &played] {
                      tutorial_ = support::chooseMiniGame(game, *screen_, played.id, WAIT_MS);
                      return tutorial_ != nullptr;
                  }};
        if (played.helpOnly) return {help};
        return {
            help,
            {names_.emplace_back(name + " go").c_str(),
             [this] {
                 if (!tutorial_->actionButton()) return false;
                 support::tap(support::centerOf(*tutorial_->actionButton()));
                 played_ = game.findAnywhere<gui::BaseMiniGameScreen>();
                 return played_ && playUntil([this] { return floating() && !floating()->playing().empty(); }, "the go");
             },
             RESULT_SETTLE_MS},
            {names_.emplace_back(name).c_str(),
             [this] {
                 if (!playUntil([this] { return played_->timeLeft() > 0; }, "the countdown")) return false;
                 playSome();
                 return game.findAnywhere<gui::BaseMiniGameScreen>() == played_.get();
             }},
            {names_.emplace_back(name + " result").c_str(),
             [this] {
                 playOn();
                 return playUntil([this] { return wrote(*played_, "display result") && played_->timeLeft() == 0; },
                                  "the result");
             },
             RESULT_SETTLE_MS},
            // Back in the fight, the game's grade rises over the monster.
            {names_.emplace_back(name + " grade").c_str(),
             [this] { return playUntil([this] { return gradeRises(); }, "the grade over the monster"); },
             RESULT_SETTLE_MS},
        };
    }

    /// Lets the game play on, a frame each step, until the condition holds; fails the test when it does not.
    bool playUntil(const std::function<bool()>& condition, const std::string& what) {
        for (double waited = 0; waited < WAIT_MS; waited += STEP_MS) {
            if (condition()) return true;
            skip(STEP_MS);
        }
        ADD_FAILURE() << "Waited in vain for " << what;
        return false;
    }

    gui::AnimatedCombatInfoComponent* floating() const { return game.findAnywhere<gui::AnimatedCombatInfoComponent>(); }

    /// Whether the fight shows a game's grade as a floating text, once the game's screen has gone.
    bool gradeRises() const {
        if (game.findAnywhere<gui::BaseMiniGameScreen>() || !floating()) return false;
        using Info = kernel::CombatInfoTypeE;
        return std::ranges::any_of(floating()->playing(), [](const gui::CombatInfoAnimation* text) {
            for (int grade = Info::MINI_GAME_RESULT_1; grade < Info::MINI_GAME_RESULT_1 + GRADES; ++grade) {
                if (text->text() == kernel::localized("ui", Info(Info::Member(grade)).textKey())) return true;
            }
            return false;
        });
    }

    /// What a player does in the first second of each game.
    void playSome() {
        if (auto* rapid = dynamic_cast<gui::RapidClickingScreen*>(played_.get())) {
            for (int tap = 0; tap < rapid->neededClicks() / 2; ++tap) {
                support::tap(support::centerOf(*rapid->bubbleGroup()));
                skip(TAP_MS);
            }
        } else if (auto* whack = dynamic_cast<gui::WhackAMoleScreen*>(played_.get())) {
            whackFor(*whack, 1000);
        } else if (auto* drawing = dynamic_cast<gui::DrawingScreen*>(played_.get())) {
            traceRows(*drawing, 0, 0.5);
        }
        // The timing game's one tap would end it at once: its pointer swings on.
    }

    /// What the player does until the time is over: a bubble grown in part, a dial not tapped, symbols hit,
    /// and a rune traced in part without lifting the finger.
    void playOn() {
        if (auto* rapid = dynamic_cast<gui::RapidClickingScreen*>(played_.get())) {
            while (rapid->clicks() < rapid->neededClicks() * playing_->clicked) {
                support::tap(support::centerOf(*rapid->bubbleGroup()));
                skip(TAP_MS);
            }
        } else if (auto* whack = dynamic_cast<gui::WhackAMoleScreen*>(played_.get())) {
            whackFor(*whack, WAIT_MS);
        } else if (auto* drawing = dynamic_cast<gui::DrawingScreen*>(played_.get())) {
            traceRows(*drawing, 0.5, TRACED_SHARE);
            playUntil([this] { return wrote(*played_, "display result"); }, "the time to run out");
            auto& canvas = *drawing->canvas();
            support::lift(canvas.localToGlobal({canvas.width(), canvas.height()}));
        }
    }

    /// Taps the symbols of the player's side as they grow, until the game ends or the time given has passed.
    void whackFor(gui::WhackAMoleScreen& whack, double ms) {
        for (double waited = 0; waited < ms && !wrote(whack, "publish result"); waited += STEP_MS) {
            support::tapTheGoodSymbols(whack);
            skip(STEP_MS);
        }
    }

    /// Back and forth over that share of the canvas's rows, with the finger down from the first.
    void traceRows(gui::DrawingScreen& drawing, double from, double to) {
        auto& canvas = *drawing.canvas();
        if (from == 0) support::press(canvas.localToGlobal({0, 0}));
        for (double y = canvas.height() * from; y <= canvas.height() * to; y += 6) {
            for (double x = 0; x <= canvas.width(); x += 6) support::moveFinger(canvas.localToGlobal({x, y}));
            skip(TAP_MS);
        }
    }

    gui::CombatScreen* screen_ = nullptr;
    // Held, since a game's screen goes by itself once it has handed its result over.
    Ref<gui::BaseMiniGamesTutorialPopup> tutorial_;
    Ref<gui::BaseMiniGameScreen> played_;
    const MiniGame* playing_ = nullptr;
    std::deque<std::string> names_;
};

// Two or three games a case, so that each case stays short. The whack-a-mole's help names the symbols of the
// player's side, so it is read again on the other side.
TEST_P(MiniGameSweep, TheTappingGamesShowTheirHelpPlayAndResultWhole) {
    playEach({GAMES[0], GAMES[1], GAMES[4]});
}

TEST_P(MiniGameSweep, TheWhackingAndDrawingGamesShowTheirHelpPlayAndResultWhole) {
    playEach({GAMES[2], GAMES[3], GAMES[5]});
}

INSTANTIATE_TEST_SUITE_P(Everywhere, MiniGameSweep, sweep::everywhere(), sweep::caseName);

}  // namespace

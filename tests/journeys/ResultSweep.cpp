#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "devserver/rules/monsters.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "journeys/LayoutSweep.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "support/display.h"
#include "support/journey/fights.h"

// What the result of a fight says of a win: at a stage, the tip on stars that the first star of a place raises over
// it and the line of a monster met in the fight and not caught; at a dungeon, the clock of its rest beside the lines,
// with its hint.

namespace {

using sweep::WAIT_MS;

/// The stage whose team without a star is a lone wild Zapkit, which the player has not met before.
constexpr const char* STAGE = "MAP_STAGE_PROVIDER_1_1_2";
/// Short of the first star's border by less than any win brings.
constexpr int PROGRESS_BEFORE = 50;

/// A player past the first steps whose second stage is open and without a star, close to its first one, with the tip
/// on stars still ahead.
void closeToAFirstStar(devserver::Call& call) {
    devserver::players::afterTutorial(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    call.player.tutorials = {"Stars"};
    call.player.locations["1_1_2"] = {.progress = PROGRESS_BEFORE};
}

class ResultSweep : public sweep::LayoutSweep {
protected:
    /// Until the tip on stars takes a touch.
    bool starsTipShown() {
        return until(
            [this] {
                auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
                return tutorial && tutorial->tutorial() && tutorial->tutorial()->id == "Stars" &&
                       tutorial->touchArea() && tutorial->bubble().visible() && !tutorial->blocked();
            },
            "the tip on stars");
    }
};

TEST_P(ResultSweep, AFirstStarTellsOfStarsAndTheMonsterMetIsNamed) {
    game.startAs(closeToAFirstStar);
    ASSERT_TRUE(game.waitForScreen("home"));
    gui::CombatOverScreen* over = nullptr;
    visit({
        // The win fills the place's ring to its first star: the tip points at the place and tells how stars add up.
        {"stars tip",
         [&] {
             auto* fight = support::enterFightAt(game, STAGE);
             if (!fight) return false;
             support::fightByTouches(game, *fight);
             over = game.waitFor<gui::CombatOverScreen>(WAIT_MS);
             return over && starsTipShown();
         }},
        // A tap ends the tip over the whole result, whose line of the wild monster tells that it was met, not caught.
        {"monster met",
         [&] {
             support::tap(game.findAnywhere<gui::TutorialScreen>()->touchArea()->center());
             return until([&] { return !game.findAnywhere<gui::TutorialScreen>() && over->done(); },
                          "the rewards to be shown") &&
                    game.find("COMBAT_REWARD_monster_Zapkit") != nullptr;
         }},
    });
}

/// A veteran whose dungeon is ready for another fight, where the draw of the player's seed brings a wild Gloomoth, new
/// to the player, and a Thornback: the player's own Thornback, in the team, earns training points from the fight.
void dungeonReady(devserver::Call& call) {
    constexpr int LEVEL = 12;
    devserver::players::veteran(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    devserver::addMonster(call, "Thornback", LEVEL);
    call.player.offense = {"Cindercub", "Shellsurge", "Thornback"};
}

// The dungeon rests after a win: its result counts the rest down beside the lines, and says why.
TEST_P(ResultSweep, AWinAtADungeonCountsItsRestDown) {
    game.startAs(dungeonReady);
    ASSERT_TRUE(game.waitForScreen("home"));
    visit({{"dungeon rests", [&] {
                auto* over = support::winFightAt(game, "MAP_DUNGEON_PROVIDER_1_1_1");
                return over && over->cooldownShown() && game.find("COMBAT_REWARD_trainingpoints_Thornback") != nullptr;
            }}});
}

INSTANTIATE_TEST_SUITE_P(Everywhere, ResultSweep, sweep::everywhere(), sweep::caseName);

}  // namespace

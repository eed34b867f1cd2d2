#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/popups/QuestionPopup.h"
#include "gui/components/screens/combat/CombatOverRewardLine.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "platform/runtime/Window.h"
#include "support/display.h"
#include "support/journey/Journey.h"
#include "support/journey/Monkey.h"
#include "support/journey/fights.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

/// From the home screen's map into a fight at the first stage.
gui::CombatScreen* enterFight(support::Game& game) {
    game.startAs(afterTutorial);
    return support::enterFirstStageFight(game);
}

TEST_F(Journey, CombatFightsByTouchesAndReturnsToTheMap) {
    auto* screen = enterFight(game);
    ASSERT_TRUE(screen);
    game.screenshot("combat-first-turn");
    // Both item groups follow the fight: their mediators keep the rules of item use up to date.
    EXPECT_FALSE(screen->converts().preconditions.empty());
    EXPECT_FALSE(screen->mediPacks().preconditions.empty());
    EXPECT_EQ(screen->converts().monster.get(), screen->opponentMonster());
    EXPECT_EQ(screen->mediPacks().monster.get(), screen->userMonster());
    const display::Point slot = support::centerOf(*game.find("COMBAT_ACTION_PROVIDER_1"));
    support::press(slot);
    advance(gui::LayerList::longPressDuration + 100);
    support::lift(slot);
    EXPECT_TRUE(game.waitFor<gui::CombatActivityCallout>());
    game.screenshot("combat-skill-callout");
    support::fightByTouches(game, *screen);

    auto* over = game.waitFor<gui::CombatOverScreen>();
    ASSERT_TRUE(over);
    const auto flying = [over] {
        for (const auto& line : over->lines()) {
            if (line->flyingIcon()) return true;
        }
        return false;
    };
    game.waitUntil(flying, "a reward to fly to what it brings");
    game.screenshot("combat-over-reveal");
    game.waitUntil([over] { return over->done(); }, "the rewards to be shown");
    game.screenshot("combat-over");
    game.tap("COMBAT_OVER_MAP_BUTTON");
    EXPECT_TRUE(game.waitForScreen("home"));
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
    game.screenshot("combat-back-on-the-map");
}

TEST_F(Journey, CombatSurrenderEndsTheFightAsALoss) {
    ASSERT_TRUE(enterFight(game));
    game.tap("COMBAT_SURRENDER_BUTTON");
    game.waitFor<gui::QuestionPopup>();
    advance(1000);  // The question has grown to its size.
    game.screenshot("combat-surrender-question");
    game.tap("OK");

    auto* over = game.waitFor<gui::CombatOverScreen>();
    ASSERT_TRUE(over);
    game.waitUntil([over] { return over->result() != nullptr; }, "the result");
    EXPECT_FALSE(over->result()->won);
    game.waitUntil([over] { return over->done(); }, "the result to be shown");
    game.screenshot("combat-over-defeat");
    game.pressBack();
    EXPECT_TRUE(game.waitForScreen("home"));
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
}

/// On a 4:3 window the skill bar once lay over the surrender button, so that a tap on the flag chose a skill instead.
TEST_F(Journey, CombatSurrenderButtonTakesTheTapInEveryWindowShape) {
    ASSERT_TRUE(enterFight(game));
    for (const auto& [width, height] : support::Monkey::WINDOW_SIZES) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        runtime::window().resize(width, height);
        advance(500);
        game.tap("COMBAT_SURRENDER_BUTTON");
        // Waiting in vain fails the test.
        if (!game.waitFor<gui::QuestionPopup>(2000)) continue;
        game.pressBack();
        game.waitUntil([this] { return !game.find<gui::QuestionPopup>(); }, "the question to close");
    }
}

}  // namespace

#include "devserver/players.h"
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/components/popups/QuestionPopup.h"
#include "gui/components/screens/combat/CombatOverRewardLine.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Device.h"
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

/// A newcomer's first win, in the languages that run long, on a 4:3 screen: the training and chest lines of the result
/// once fell to a smaller type than the lines above them, to fit strips measured for English.
class CombatResultOnATablet : public Journey, public testing::WithParamInterface<const char*> {};

TEST_P(CombatResultOnATablet, EveryLineOfTheResultKeepsOneType) {
    game.window = std::pair{360, 270};
    runtime::device().preferredLanguages = {GetParam()};
    game.startAs(afterTutorial);
    auto* over = support::winFightAt(game, "MAP_STAGE_PROVIDER_1_1_1");
    ASSERT_TRUE(over);
    game.screenshot(fmt::format("combat-over-4x3-{}", GetParam()));
    const auto drawnScale = [](const display::DisplayObject& text) {
        return text.boundsIn(nullptr).height / text.localBounds().height;
    };
    ASSERT_FALSE(over->lines().empty());
    const double type = drawnScale(*over->lines().front()->text());
    for (const auto& line : over->lines()) {
        SCOPED_TRACE(line->text()->text());
        EXPECT_NEAR(drawnScale(*line->text()), type, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(LongLanguages, CombatResultOnATablet, testing::Values("de-DE", "el-GR"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 2);
                         });

/// Where the stage shows something of the object: the bounds of what is drawn, within the stage. Empty when nothing.
std::optional<display::Rect> drawnOnStage(const display::DisplayObject& object, const display::Rect& stage) {
    if (!object.visible() || object.alpha() <= 0) return std::nullopt;
    const auto* container = dynamic_cast<const display::Container*>(&object);
    if (!container) {
        const display::Rect seen = object.boundsIn(nullptr).intersection(stage);
        if (seen.width <= 0 || seen.height <= 0) return std::nullopt;
        return seen;
    }
    std::optional<display::Rect> all;
    for (const auto& child : container->children()) {
        if (const auto seen = drawnOnStage(*child, stage)) all = all ? all->united(*seen) : *seen;
    }
    return all;
}

/// Both sides keep their reserve in a drawer at their edge, closed: the player's shows the edge of its cards, where a
/// tap opens it, and the opponent's keeps off the opponent's health panel, which on a 4:3 screen it once covered.
TEST_F(Journey, CombatReservesPeekFromTheEdgesClearOfTheHealthPanelsOnA4By3Screen) {
    game.startAs(devserver::players::veteran);
    // The panels follow the monsters as the scene places them, so the window takes its shape before the fight.
    runtime::window().resize(256, 192);
    auto* screen = support::enterFightAt(game, "MAP_STAGE_PROVIDER_1_1_4");
    ASSERT_TRUE(screen);
    advance(3000);
    game.screenshot("combat-reserves");
    const display::Rect stage{0, 0, game.stage()->stageWidth(), game.stage()->stageHeight()};
    const auto userCards = drawnOnStage(*screen->userReserveList(), stage);
    const auto opponentCards = drawnOnStage(*screen->opponentReserveList(), stage);
    ASSERT_TRUE(userCards) << "the player's team mates show at the left edge";
    ASSERT_TRUE(opponentCards);
    EXPECT_LE(userCards->right(), gui::CombatScreen::RESERVE_STRIP);
    EXPECT_GE(opponentCards->x, stage.width - gui::CombatScreen::RESERVE_STRIP);
    for (const auto& [cards, panel] : {std::pair{*userCards, drawnOnStage(screen->userStatus(), stage)},
                                       std::pair{*opponentCards, drawnOnStage(screen->opponentStatus(), stage)}}) {
        ASSERT_TRUE(panel);
        EXPECT_FALSE(cards.intersects(*panel)) << "a health panel lies under a reserve card";
    }
}

}  // namespace

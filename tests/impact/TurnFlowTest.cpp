#include <gtest/gtest.h>

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "rows.h"

// How the impact module runs a turn around its effects: mini-games, monsters that cannot act, and knock-outs.
// Pip is the player's monster and Ozz the opponent's, as in the tables.

namespace impact::test {
namespace {

using kernel::DifficultyE;
using K = kernel::KernelNotifications;

class TurnFlowTest : public TurnFixture {};

TEST_F(TurnFlowTest, TheLevelGapChoosesTheMiniGamesDifficulty) {
    const std::pair<int, DifficultyE> gaps[] = {
        {-5, DifficultyE::NAIVE},  {-4, DifficultyE::EASY},  {-2, DifficultyE::EASY},
        {-1, DifficultyE::NORMAL}, {0, DifficultyE::NORMAL}, {1, DifficultyE::NORMAL},
        {2, DifficultyE::HARD},    {4, DifficultyE::HARD},   {5, DifficultyE::EXTREME}};
    describe("fx", hit());
    for (const auto& [gap, difficulty] : gaps) {
        SCOPED_TRACE(gap);
        build({}, {.level = 20 + gap});
        kernel::ActionVO& fx = skill(*player, "fx", {.damage = 20, .miniGame = "tap"});
        start();
        play(*player, &fx);
        ASSERT_TRUE(miniGameAsked);
        EXPECT_EQ(*miniGameAsked, difficulty);
    }
}

// The score 0.8 scales the skill's 20 to 16, for this turn only.
TEST_F(TurnFlowTest, ThePlayersScoreScalesTheHitOfItsTurn) {
    describe("fx", hit());
    kernel::ActionVO& fx = skill(*player, "fx", {.damage = 20, .miniGame = "tap"});
    start();
    const auto& turn = play(*player, &fx);
    EXPECT_EQ(turn.data, "0.8");
    EXPECT_EQ(opponent->getCurrentHP(), 64);
    EXPECT_EQ(draws(), 2u);
    EXPECT_TRUE(wrote("skillBasedGameAttribute:0.8", -1, 1));
}

// No game for the opponent: one more draw, 0.16807, gives 0.65 + 0.35 × 0.16807 and a hit of floor(14.17649).
TEST_F(TurnFlowTest, TheOpponentsMiniGameIsADraw) {
    describe("fx", hit());
    kernel::ActionVO& fx = skill(*opponent, "fx", {.damage = 20, .miniGame = "tap"});
    start();
    play(*opponent, &fx, 1);
    EXPECT_FALSE(miniGameAsked);
    EXPECT_EQ(draws(), 3u);
    EXPECT_EQ(player->getCurrentHP(), 66);
}

// Ozz freezes Pip for two of Pip's turns. In the first, Pip's skill gives way to the empty action and its animation
// is skipped, and no mini-game opens; in the second, Pip's item works all the same.
TEST_F(TurnFlowTest, AFrozenMonsterLosesItsSkillButMayUseAnItem) {
    build({.hp = 40}, {});
    describe("chill", TurnFixture::effect("per", OTHER, R"(id="chill" type="debuff")",
                                          action("Freeze") + R"(<continuous type="round" count="2"/>)"));
    describe("wait", "");
    describe("fx", hit());
    describe("mend", direct("mend", "functional", SELF, formula("HealingMaxhpBased", {"α=0.25"})));
    kernel::ActionVO& chill = skill(*opponent, "chill");
    kernel::ActionVO& wait = skill(*opponent, "wait");
    kernel::ActionVO& fx = skill(*player, "fx", {.damage = 20, .miniGame = "tap"});
    kernel::ActionVO& mend = skill(*player, "mend", {.logType = kernel::CombatActionTypeE::USE_FUNCTIONAL_ITEM});
    start();
    play(*opponent, &chill);
    ASSERT_TRUE(player->isFrozen());

    withAnimationTree = true;
    const auto& frozen = play(*player, &fx, std::nullopt, false);
    EXPECT_FALSE(miniGameAsked);
    EXPECT_TRUE(frozen.action()->isEmpty());
    EXPECT_TRUE(frozen.animationTree->skipTree());
    EXPECT_EQ(opponent->getCurrentHP(), 80);

    play(*opponent, &wait);
    const auto& item = play(*player, &mend, std::nullopt, false);
    EXPECT_EQ(item.action(), &mend);
    EXPECT_FALSE(item.animationTree->skipTree());
    EXPECT_EQ(player->getCurrentHP(), 60);
}

// Ozz's passive thorns take 4 of Pip's 80 in every turn, except in the turn in which Pip's seal blocks them: the
// block holds until the next turn's reset.
TEST_F(TurnFlowTest, ABlockStopsTheMonstersPassiveEffectsForTheTurn) {
    describe("thorns", TurnFixture::effect("cont_4", OTHER, R"(id="thorns" type="buff")",
                                           formula("ContinuousDamage") + R"(<continuous type="combat"/>)"));
    describe("seal", direct("seal", "pre", OTHER, action("BlockPassiveSkillsOther")));
    describe("rest", "");
    skill(*opponent, "thorns", {.passive = true});
    kernel::ActionVO& seal = skill(*player, "seal");
    kernel::ActionVO& rest = skill(*player, "rest");
    start();

    play(*player, &rest);
    EXPECT_EQ(player->getCurrentHP(), 76);
    play(*player, &seal);
    EXPECT_EQ(player->getCurrentHP(), 76);
    play(*player, &rest);
    EXPECT_EQ(player->getCurrentHP(), 72);
}

// Without a bench, the knock-out ends the fight; the pass still runs its later effects, and both answers go out,
// the effects first.
TEST_F(TurnFlowTest, AKnockOutWithoutBenchCancelsTheTurnAfterThePass) {
    build({.hp = 40}, {}, false);
    describe("fx", direct("doom", "per", OTHER, action("KnockOut")) +
                       direct("mend", "post", SELF, formula("HealingMaxhpBased", {"α=0.25"})));
    kernel::ActionVO& fx = skill(*player, "fx");
    messages->clear();
    start();
    play(*player, &fx);
    EXPECT_TRUE(opponent->isDead);
    EXPECT_EQ(player->getCurrentHP(), 60);
    const auto names = messages->names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], K::UPDATE_EFFECTS_IN_MODULES.name());
    EXPECT_EQ(names.back(), K::RESPONSE_ATTACK.name());
}

}  // namespace
}  // namespace impact::test

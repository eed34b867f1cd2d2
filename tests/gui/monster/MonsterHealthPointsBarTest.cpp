/*
 * Checks how a monster's health bar shows its health, with a yellow back bar and a green front bar
 * that move at different times. The fixture puts one bar on the stage. A test sets values on it,
 * calls draw() to apply them, and moves the clock with advance() where an animation has to run.
 * The regeneration timer and the reward animations are driven through the same bar, so the order
 * of set, draw and advance decides what an expectation sees.
 */
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/monster/MonsterHealthPointsBar.h"
#include "kernel/time/TimerVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using kernel::AnimatedRewardE;

class MonsterHealthPointsBarTest : public support::GuiFixture {
protected:
    // The member initialisers run before this body, so bar already exists and is laid out once
    // before a test sets any health.
    MonsterHealthPointsBarTest() {
        bar->setWidth(120);
        bar->setPosition(20, 20);
        stage->addChild(*bar);
        bar->validate();
    }

    void draw() { bar->validate(); }
    double back() const { return bar->backBar().current(); }
    double front() const { return bar->frontBar().current(); }

    Ref<MonsterHealthPointsBar> bar = make<MonsterHealthPointsBar>();
};

TEST_F(MonsterHealthPointsBarTest, WithoutADeltaBothBarsShowTheHealthAndTheTextDropsFractions) {
    bar->setHp(50, 100);
    draw();
    EXPECT_DOUBLE_EQ(bar->backBar().fill(), 0.5);
    EXPECT_DOUBLE_EQ(bar->frontBar().fill(), 0.5);
    EXPECT_EQ(bar->text(), "50/100");
    // 49.7 would round to 50, so "49" proves that the fraction is cut off.
    bar->setHp(49.7, 100.2);
    draw();
    EXPECT_EQ(bar->text(), "49/100");
    screenshot("health-bar");
}

TEST_F(MonsterHealthPointsBarTest, AGainRunsTheYellowBarAheadAndTheGreenFollows) {
    bar->setHp(40, 100);
    draw();
    bar->setHp(40, 100, 20);
    draw();
    advance(400);  // 2 x 20 / 100 seconds.
    EXPECT_DOUBLE_EQ(back(), 60);
    EXPECT_DOUBLE_EQ(front(), 40);
    EXPECT_EQ(bar->text(), "60/100");
    advance(400);
    EXPECT_DOUBLE_EQ(front(), 60);
    EXPECT_FALSE(bar->animating());
}

TEST_F(MonsterHealthPointsBarTest, ALossIsClampedAndDropsTheGreenBarFirst) {
    bar->setHp(40, 100);
    draw();
    // Only 40 points are left to lose, so the drop ends at 0 and is timed for 40 points, not 60.
    bar->setHp(40, 100, -60);
    draw();
    advance(400);
    EXPECT_GT(back(), 0);
    EXPECT_LT(front(), 40);
    advance(400);  // 2 x 40 / 100 seconds for the whole drop.
    EXPECT_DOUBLE_EQ(front(), 0);
    EXPECT_DOUBLE_EQ(back(), 40);
    // The yellow bar starts once the green one has landed and needs the same 800 ms.
    advance(800);
    EXPECT_DOUBLE_EQ(back(), 0);
}

TEST_F(MonsterHealthPointsBarTest, ASmallChangeTakesAQuarterSecondAndANewOneCancelsTheRest) {
    bar->setHp(40, 100);
    draw();
    // By the two-seconds-per-full-bar rule 5 points would take 100 ms, so the minimum of 250 ms
    // applies instead.
    bar->setHp(40, 100, 5);
    draw();
    advance(250);
    EXPECT_DOUBLE_EQ(back(), 45);
    // The green bar still has its run to 45 ahead. The long wait below would show a leftover
    // animation pulling a bar away from 80.
    bar->setHp(80, 100);
    draw();
    advance(1000);
    EXPECT_DOUBLE_EQ(back(), 80);
    EXPECT_DOUBLE_EQ(front(), 80);
}

TEST_F(MonsterHealthPointsBarTest, TheCountdownAndTheShimmerShowOnlyWhileATimerCounts) {
    bar->setRegeneration(nullptr);
    draw();
    EXPECT_FALSE(bar->clockShown());
    // A timer that exists but has nothing left to count must look the same as no timer.
    const auto stopped = kernel::TimerVO::countdown(0);
    bar->setRegeneration(stopped);
    draw();
    EXPECT_FALSE(bar->clockShown());
    EXPECT_FALSE(bar->shimmerShown());
    const auto running = kernel::TimerVO::countdown(90);
    bar->setRegeneration(running);
    draw();
    EXPECT_TRUE(bar->clockShown());
    EXPECT_TRUE(bar->shimmerShown());
}

TEST_F(MonsterHealthPointsBarTest, ARewardHoldsHealthChangesUntilItCompletes) {
    bar->setHp(40, 100);
    draw();
    bar->initRewardAnimation(AnimatedRewardE::MONSTER_HP);
    // Both the health and the maximum change here, and both wait for the reward to complete.
    bar->setHp(70, 120);
    draw();
    EXPECT_EQ(bar->text(), "40/100");
    EXPECT_DOUBLE_EQ(front(), 40);
    bar->completeRewardAnimation(false);
    draw();
    EXPECT_DOUBLE_EQ(front(), 70);
    EXPECT_EQ(bar->text(), "70/120");
}

TEST_F(MonsterHealthPointsBarTest, AMaximumRewardChangesOnlyTheMaximum) {
    bar->setHp(40, 100);
    draw();
    bar->initRewardAnimation(AnimatedRewardE::MONSTER_MAXHP);
    // The 50 is added to the maximum, 100 + 50 = 150, while the health stays at 40.
    bar->startRewardAnimation(50);
    advance(500);
    EXPECT_DOUBLE_EQ(bar->backBar().max(), 150);
    EXPECT_DOUBLE_EQ(back(), 40);
    EXPECT_DOUBLE_EQ(front(), 40);
    EXPECT_EQ(bar->text(), "40/150");
}

}  // namespace
}  // namespace gui

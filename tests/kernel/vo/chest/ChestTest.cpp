#include "kernel/time/TimerVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using ChestTest = support::KernelFixture;

// After a long stay in the background the countdown has run past its end before the completion is delivered.
TEST_F(ChestTest, AWaitCaughtUpInTheBackgroundReadsZeroUntilTheChestOpens) {
    const auto chest = make<ChestVO>();
    chest->setWait(5);
    TimerVO::background();
    skip(37'400);
    TimerVO::foreground();
    ASSERT_TRUE(chest->waitTimer());
    EXPECT_LT(chest->waitTimer()->count(), 0);
    EXPECT_EQ(chest->wait(), 0);
    EXPECT_FALSE(chest->open());

    advance(600);
    EXPECT_TRUE(chest->open());
    EXPECT_EQ(chest->wait(), 0);
}

TEST_F(ChestTest, ClearingCollectClosesAnOpenChestAndIsKept) {
    const auto chest = make<ChestVO>();
    chest->setOpen(true);
    chest->setCollect(true);
    chest->setCollect(false);
    EXPECT_FALSE(chest->open());
    EXPECT_FALSE(chest->collect());
}

}  // namespace
}  // namespace kernel

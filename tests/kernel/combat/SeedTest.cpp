/*
 * Pins the random number sequence of a fight to exact values, including states outside the
 * generator's normal range, and checks that a draw is logged while setting the seed or iterator is
 * not.
 */
#include "kernel/combat/BattleLog.h"
#include "kernel/combat/Seed.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using SeedTest = support::KernelFixture;

TEST_F(SeedTest, ReachesThePublishedCheckValue) {
    Seed::instance().setSeed(1);
    for (int draw = 0; draw < 10'000; ++draw) Seed::instance().random();
    EXPECT_EQ(Seed::instance().seed(), 1043618065);
    EXPECT_EQ(Seed::instance().iterator(), 10'000u);
}

TEST_F(SeedTest, AgreesWithTheServerOnOddStates) {
    const struct {
        std::int32_t state, next;
        double value;
    } cases[] = {
        {984943658, 1144108930, 0.0893}, {0, 0, 0}, {2147483647, 2147483647, 0.83647}, {-5, 2147399612, 0.99612},
        {INT32_MIN, -16807, -0.16807},
    };
    // The value is the last five digits of the new state over 100,000: 1144108930 ends in 08930
    // and gives 0.0893. A negative state keeps its sign.
    for (const auto& [state, next, value] : cases) {
        Seed::instance().setSeed(state);
        EXPECT_EQ(Seed::instance().random(), value);
        EXPECT_EQ(Seed::instance().seed(), next);
    }
}

TEST_F(SeedTest, OnlyDrawsEnterTheBattleLog) {
    Seed::instance().setSeed(1);
    // The draw counter wraps from its maximum to 0, and the log shows the index after that step.
    Seed::instance().setIterator(UINT32_MAX);
    Seed::instance().random();
    EXPECT_EQ(BattleLog::instance().wholeText(), "\nSeed index: 0 | value: 16807 | random: 0.16807");
}

}  // namespace
}  // namespace kernel

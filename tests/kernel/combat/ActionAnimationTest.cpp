/*
 * Loads animations into ActionVO objects through the asset service and checks that the empty
 * animation's tree is shared: an action without an animation loads nothing, yet reads that tree
 * once another action has loaded it.
 */
#include <gtest/gtest.h>

#include "kernel/vo/combat/ActionVO.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/assetService.h"

namespace kernel {
namespace {

class ActionAnimationTest : public support::KernelFixture {
protected:
    ActionAnimationTest() {
        support::startAssetService();
        writePackageFile("data/assets/animations/empty.json", R"({"next": []})");
    }

    /// Loads an action with the given animation id and counts how often its completion ran.
    int load(ActionVO& action, const std::string& animationId) {
        int calls = 0;
        action.addLoadInfo(ActionVO::EMPTY, animationId, {}, unowned([&] { ++calls; }));
        // The completion writes to a local by reference, so the clock is moved before load()
        // returns.
        advance(1000);
        return calls;
    }
};

TEST_F(ActionAnimationTest, AnActionWithoutAnimationReadsTheEmptyTreeThatOthersLoad) {
    const auto silent = make<ActionVO>();
    EXPECT_EQ(load(*silent, ""), 1);
    EXPECT_TRUE(silent->activeAnimation().isNull()) << "an action without an animation loads none";

    // Must follow the null check above, since this load also fills what silent reads.
    const auto swap = make<ActionVO>(CombatActionTypeE::SWAP_MONSTER);
    EXPECT_EQ(load(*swap, ActionVO::EMPTY), 1);
    EXPECT_EQ(swap->activeAnimation().dump(), R"({"next":[]})");
    EXPECT_EQ(swap->soundId(), "") << "the empty animation has no sound";
    EXPECT_FALSE(swap->actionConfig());

    EXPECT_EQ(silent->activeAnimation().dump(), R"({"next":[]})") << "both read the empty tree";
}

}  // namespace
}  // namespace kernel

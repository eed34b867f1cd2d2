/*
 * Builds animation trees from JSON descriptions and checks how nodes are read, paced, completed,
 * released and logged. A tree finishes when its leaves have reported or been skipped, and then
 * calls the callback given to buildTree. In these tests that callback records "done" and dumps the
 * active trees, which releases their nodes. Active trees and the log are reached through static
 * functions, so they are shared state, and the order of building, dumping and reporting matters.
 */
#include <gmock/gmock.h>

#include "libraries/animationTree/AnimationLog.h"
#include "libraries/animationTree/AnimationNodes.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "support/Fixture.h"

namespace libraries {
namespace {

using runtime::Json;
using testing::ElementsAre;
using testing::HasSubstr;

// The events list is the common record of the tests: callbacks append to it, and the expectations
// compare its order and length.
class AnimationTree : public support::Fixture {
protected:
    static Json withRoots(const std::string& roots) { return Json::parse(R"({"next": [)" + roots + "]}").value(); }

    // The callback dumps the trees while the completing call is still running, so completion has
    // to cope with its own nodes being released beneath it.
    Ref<AnimationTreeVO> build(const Json& description) {
        const auto tree = AnimationTreeVO::getObject(nullptr, AnimationTreeVO::ACTION_NAME, "sound");
        tree->buildTree(description, unowned([this] {
                            events.push_back("done");
                            AnimationTreeVO::dumpActives();
                        }));
        return tree;
    }

    // The cast to a reference throws if the description produced another node class, so it also
    // checks the type. The returned reference does not keep the node alive and must not be used
    // after the trees have been dumped.
    template <class Node>
    Node& nodeOf(const std::string& description) {
        return dynamic_cast<Node&>(*build(withRoots(description))->root().at(0));
    }

    std::vector<std::string> events;
};

// A null description falls back to an idle animation on the monster itself, while an empty object
// is a valid description with nothing to play.
TEST_F(AnimationTree, WithoutADescriptionTheMonsterIdles) {
    const auto roots = build(Json())->root();

    ASSERT_EQ(roots.size(), 1);
    EXPECT_EQ(dynamic_cast<AnimationNode3D&>(*roots[0]).animationSet(), "idle_0");
    EXPECT_EQ(roots[0]->target(), AnimationNodeVO::TARGET_SELF);
    EXPECT_TRUE(build(Json::object())->root().empty());
}

// A split passes its factor to its children and their own is ignored: with 2, the delay of 1001
// becomes 500 and the duration of 999 becomes 499, both cut down to whole numbers. The text keeps
// its duration of 800, and only its delay of 500 is halved, giving 0.25 seconds. The root's own
// delay of 250 stays unscaled, and a nested split starts again at 1.
TEST_F(AnimationTree, OnlySplitsAndPlainRootsSetThePace) {
    const auto roots = build(withRoots(R"(
        {"type": "3D", "speedFactor": 2, "delay": "250"},
        {"type": "unknown", "speedFactor": "4"},
        {"type": "split", "speedFactor": 2, "next": [
            {"type": "projectile", "speedFactor": 8, "delay": 1001, "duration": 999},
            {"type": "particles", "duration": 1000},
            {"type": "text", "duration": 800, "delay": 500},
            {"type": "split"}]})"))
                           ->root();
    const auto paced = roots[2]->next();

    EXPECT_EQ(roots[0]->delay(), 250);
    EXPECT_EQ(roots[1]->speedFactor(), 4);
    EXPECT_EQ(roots[1]->type(), AnimationNodeVO::TYPE_DEFAULT);
    EXPECT_EQ(paced[0]->delay(), 500);
    EXPECT_EQ(dynamic_cast<AnimationNodeProjectile&>(*paced[0]).duration(), 499);
    EXPECT_EQ(dynamic_cast<AnimationNodeParticles&>(*paced[1]).duration(), 500);
    EXPECT_EQ(dynamic_cast<AnimationNodeText&>(*paced[2]).duration(), 800);
    EXPECT_EQ(dynamic_cast<AnimationNodeText&>(*paced[2]).delaySeconds(), 0.25);
    EXPECT_EQ(paced[3]->speedFactor(), 1);
}

// Only recognised text counts as true, so "yes" leaves the loop off. An empty factor falls back to
// 1, and a missing align to true, while "0" turns it off.
TEST_F(AnimationTree, KeysMayBeWrittenAsText) {
    EXPECT_TRUE(nodeOf<AnimationNode2D>(R"({"type": "2D", "loop": "true"})").loop());
    EXPECT_FALSE(nodeOf<AnimationNode2D>(R"({"type": "2D", "loop": "yes"})").loop());

    const auto& late = nodeOf<AnimationNodeMover>(R"({"type": "mover", "sync": {"factor": "0.5", "align": "0"}})");
    EXPECT_EQ(late.syncFactor(), 0.5);
    EXPECT_FALSE(late.syncAlign());

    const auto& whole = nodeOf<AnimationNodeMover>(R"({"type": "mover", "sync": {"factor": ""}})");
    EXPECT_EQ(whole.syncFactor(), 1);
    EXPECT_TRUE(whole.syncAlign());
}

TEST_F(AnimationTree, CompletesWhenEveryLeafHasReportedOrBeenSkipped) {
    const auto tree = build(withRoots(R"({"type": "3D", "next": [{"type": "text"}, {"type": "text"}]},
                                         {"type": "split", "next": [{}, {"next": [{}]}, {}]})"));
    tree->setResetMonsters(unowned([this] { events.push_back("reset"); }));
    const auto roots = tree->root();

    roots[0]->nodeComplete();
    for (const auto& leaf : roots[0]->next()) leaf->nodeComplete();
    // The first root is finished, but the split still has three open leaves, so nothing may be
    // reported yet.
    EXPECT_TRUE(events.empty());

    // Skipping the split reports for the whole branch, including the leaf nested one level deeper.
    // The monsters are reset before the completion is announced.
    roots[1]->skipNode();
    EXPECT_THAT(events, ElementsAre("reset", "done"));
    EXPECT_THAT(AnimationLog::toString(), HasSubstr("->  3 child nodes of animation node split  3 complete"));
}

TEST_F(AnimationTree, ALoopOverTheNodesOutlivesTheTreeAndTheNextTurnThatItStarts) {
    const auto description = withRoots(R"({"type": "text"}, {"type": "text"}, {"type": "text"})");
    Ref<AnimationTreeVO> nextTurn;
    const auto tree = AnimationTreeVO::getObject(nullptr, AnimationTreeVO::ACTION_NAME, "sound");
    tree->buildTree(description, unowned([&] {
                        events.push_back("done");
                        AnimationTreeVO::dumpActives();
                        nextTurn = build(description);
                    }));
    // This copy of the list holds a reference to each node, so the loop stays valid when the
    // callback dumps the tree and builds the next one.
    const auto roots = tree->root();

    // As a skipped tree does, the first step completes the tree while the loop over its roots goes on.
    for (const auto& root : roots) {
        if (root == roots.front()) tree->triggerCallback();
        root->nodeComplete();
    }

    // The new tree would record "done" as well, so a single entry shows that the late reports of
    // the old nodes completed neither tree a second time.
    EXPECT_THAT(events, ElementsAre("done"));
    for (const auto& root : roots) EXPECT_TRUE(root->isReleased());
    ASSERT_NE(nextTurn, nullptr);
    EXPECT_FALSE(nextTurn->root()[0]->isReleased());
}

TEST_F(AnimationTree, AReleasedNodeCannotCompleteALaterTree) {
    const auto description = withRoots(R"({"type": "3D", "next": [{"type": "text"}]})");
    // The leaf is kept past the dump on purpose. The second tree has the same shape, so a report
    // counted by position or number would complete it wrongly.
    const auto stale = build(description)->root()[0]->next()[0];
    AnimationTreeVO::dumpActives();
    build(description);

    stale->nodeComplete();

    EXPECT_TRUE(stale->isReleased());
    EXPECT_TRUE(events.empty());
    EXPECT_THAT(AnimationLog::toString(), HasSubstr("UNFINISHED CHILD NODES IN animation node 3D 0 0 1"));
}

// Starting the first tree runs the whole chain, because completing the roots of one tree makes the
// chain call start for the next. Only the first call names "dodge"; the later trees receive it
// through the trend stored on the tree before.
TEST_F(AnimationTree, ChainsPlayInOrderAndHandTheTrendOn) {
    const auto description = withRoots(R"({"type": "text"})");
    ChainedAnimationTreeVO::ChainCallback start;
    start = unowned([&](AnimationTreeVO& tree, const std::string& trend) {
        events.push_back(tree.name() + " " + trend);
        tree.setTrend(trend);
        for (const auto& root : tree.root()) root->nodeComplete();
    });
    const auto action = build(description);
    const auto last = AnimationTreeVO::getObject(nullptr, "after", "");
    // The last tree takes over the action's completion callback, so "done" comes after "after" and
    // not straight after the action.
    last->buildTree(description, action->treeCompleteCallback());
    const auto wrapped = WrappedAnimationTreeVO::getObject(*action, *last, start);
    const auto first = StackedAnimationTreeVO::getObject(*wrapped, description, "before", "a", "b", start);

    // The flag set on the outermost tree must reach the action inside it.
    first->setSkipTree(true);
    EXPECT_TRUE(action->skipTree());
    EXPECT_TRUE(wrapped->isActive());
    EXPECT_FALSE(first->isActive());

    start(*first, "dodge");
    EXPECT_THAT(events, ElementsAre("before dodge", "~action~ dodge", "after dodge", "done"));
    EXPECT_EQ(wrapped->name(), "*name missing*");
}

TEST_F(AnimationTree, TheLogStampsLoseDetailOverTime) {
    // The log is static and its stamps count from this call, so leftovers of other tests would
    // change the text.
    AnimationLog::clear();
    skip(1500);
    AnimationLog::add("first", 0.5);
    skip(63900);
    AnimationLog::add("second");

    // The second stamp stands at 1500 + 63900 = 65400 ms. Past a minute the tenths are dropped, so
    // it reads 1:05, while the first keeps them as 0:01.5.
    EXPECT_EQ(AnimationLog::toString("|"), "0:01.5 -> first 0.5|1:05 -> second");
}

}  // namespace
}  // namespace libraries

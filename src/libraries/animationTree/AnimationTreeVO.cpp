/*
 * Builds trees of animation nodes from JSON descriptions, counts the roots that finish and runs a
 * completion callback after the last. Chained trees use that completion to start another tree: a
 * stacked tree plays roots of its own first, while a wrapped tree has none and takes over the
 * completion callback of the tree it stands for. Active trees are held in one shared list, which
 * both `dumpActives` and a core reset empty, dumping each tree on the way. A chained tree has to
 * be linked before its completion can arrive.
 */
#include "libraries/animationTree/AnimationTreeVO.h"

#include "libraries/animationTree/AnimationLog.h"

namespace libraries {
namespace {

using runtime::Json;

std::vector<Ref<AnimationTreeVO>> activeTrees;
unsigned treesMade = 0;

// The list is emptied before the first dump, so the loop walks a local vector that nothing called
// from a dump can change.
const core::OnReset forgetTrees([] {
    for (const auto& tree : std::exchange(activeTrees, {})) tree->dump();
    treesMade = 0;
    AnimationTreeVO::LAST_PLAYER_TEXT_START = numbers::NOT_SET;
    AnimationTreeVO::LAST_OPPONENT_TEXT_START = numbers::NOT_SET;
});

Json::Items rootsOf(const Json& description) {
    if (!description.isNull()) return description["next"].items();
    return {Json::object({{"type", "3D"}, {"target", "SELF"}, {"animationSet", "idle_0"}})};
}

}  // namespace

Ref<AnimationTreeVO> AnimationTreeVO::getObject(Object* data, std::string_view name, std::string soundId,
                                                std::string sourceMonsterId, std::string targetMonsterId, bool active) {
    const auto tree = make<AnimationTreeVO>();
    tree->data_ = data;
    tree->identify(name, std::move(soundId), std::move(sourceMonsterId), std::move(targetMonsterId));
    AnimationLog::add("set up", tree->logName(), tree->index_, name, tree->completedRoots_);
    if (active) tree->activate();
    return tree;
}

void AnimationTreeVO::dumpActives() {
    // The entry is popped only after its dump, so the list's reference keeps the tree alive while
    // `dump` runs.
    for (; !activeTrees.empty(); activeTrees.pop_back()) activeTrees.back()->dump();
}

void AnimationTreeVO::constructed() {
    index_ = treesMade++;
    AnimationLog::add("create new", logName(), index_);
}

void AnimationTreeVO::identify(std::string_view name, std::string soundId, std::string sourceMonsterId,
                               std::string targetMonsterId) {
    name_ = name;
    soundId_ = std::move(soundId);
    sourceMonsterId_ = std::move(sourceMonsterId);
    targetMonsterId_ = std::move(targetMonsterId);
}

void AnimationTreeVO::activate() {
    activeTrees.emplace_back(this);
}

void AnimationTreeVO::buildTree(const Json& description, const Callback<>& onComplete) {
    // Stored before the nodes are made, so that it is in place whenever a root reports back.
    // Without roots nothing is counted, and only a direct `triggerCallback` completes the tree.
    onComplete_ = onComplete;
    for (const auto& entry : rootsOf(description)) {
        root_.push_back(AnimationNodeVO::getObject(" ", entry, bind(this, &AnimationTreeVO::onRootComplete), *this));
    }
}

void AnimationTreeVO::onRootComplete() {
    // With three roots the first two calls stop here at 1 and 2, and the third goes on to the
    // callback.
    if (++completedRoots_ < lists::count(root_)) return;
    AnimationLog::add(root_.size(), "child nodes of", logName(), index_, name(), "done");
    triggerCallback();
}

void AnimationTreeVO::triggerCallback() {
    // The monsters are reset first, because the completion callback may already start the next
    // tree on them.
    resetMonsters_();
    onComplete_();
}

void AnimationTreeVO::dump() {
    AnimationLog::add("clean up", logName(), index_, name());
    // Nodes go from last to first. The name, the sound id and the index stay as they are.
    for (; !root_.empty(); root_.pop_back()) root_.back()->dump();
    data_ = nullptr;
    completedRoots_ = 0;
    resetMonsters_ = nullptr;
    onComplete_ = nullptr;
    skipTree_ = false;
    trend_.clear();
    sourceMonsterId_.clear();
    targetMonsterId_.clear();
}

void ChainedAnimationTreeVO::link(AnimationTreeVO& nextTree, const ChainCallback& onChain, bool active) {
    nextTree_ = nextTree;
    onChain_ = onChain;
    AnimationLog::add("set up", logName(), index(), name());
    if (active) activate();
}

// The callback ends up in this tree's own `onComplete_`, or in that of a wrapped tree which this
// one holds. A strong reference there would close a cycle; with a weak one, somebody else has to
// hold this tree until it completes.
Callback<> ChainedAnimationTreeVO::continuation() {
    return Callback<>(bind(this, &ChainedAnimationTreeVO::startNextTree)).weak();
}

void ChainedAnimationTreeVO::startNextTree() {
    // After a dump there is no next tree, so a late completion starts nothing.
    if (nextTree_) onChain_(*nextTree_, trend());
}

void ChainedAnimationTreeVO::dump() {
    // The next tree is only let go of here, not dumped.
    AnimationTreeVO::dump();
    nextTree_ = nullptr;
    onChain_ = nullptr;
}

Ref<StackedAnimationTreeVO> StackedAnimationTreeVO::getObject(AnimationTreeVO& nextTree, const Json& description,
                                                              const std::string& name, std::string sourceMonsterId,
                                                              std::string targetMonsterId, const ChainCallback& onChain,
                                                              bool active) {
    const auto tree = make<StackedAnimationTreeVO>();
    tree->identify(name, "animations-" + name, std::move(sourceMonsterId), std::move(targetMonsterId));
    tree->link(nextTree, onChain, active);
    // Comes after `link`, so the next tree and the chain callback are known before a root can
    // complete.
    tree->buildTree(description, tree->continuation());
    return tree;
}

Object* StackedAnimationTreeVO::data() const {
    // With several stacked trees in a row, each passes the question on until a tree that holds its
    // own data answers.
    return nextTree() ? nextTree()->data() : nullptr;
}

bool StackedAnimationTreeVO::skipTree() const {
    return nextTree() && nextTree()->skipTree();
}

void StackedAnimationTreeVO::setSkipTree(bool skip) {
    if (nextTree()) nextTree()->setSkipTree(skip);
}

Ref<WrappedAnimationTreeVO> WrappedAnimationTreeVO::getObject(AnimationTreeVO& wrapped, AnimationTreeVO& nextTree,
                                                              const ChainCallback& onChain, bool active) {
    const auto tree = make<WrappedAnimationTreeVO>();
    // Set before `link`, which logs `name()`, and that name comes from the wrapped tree.
    tree->wrapped_ = wrapped;
    tree->link(nextTree, onChain, active);
    // This drops the callback that the wrapped tree had. A later `buildTree` on that tree would in
    // turn overwrite this one, so its roots must be built beforehand.
    wrapped.wrapMe(tree->continuation());
    return tree;
}

void WrappedAnimationTreeVO::triggerCallback() {
    // The wrapped tree resets its monsters and then runs the continuation, which leads back to
    // `startNextTree` of this wrapper.
    if (wrapped_) wrapped_->triggerCallback();
}

void WrappedAnimationTreeVO::dump() {
    ChainedAnimationTreeVO::dump();
    wrapped_ = nullptr;
}

AnimationNodeList WrappedAnimationTreeVO::root() const {
    return wrapped_ ? wrapped_->root() : AnimationNodeList();
}

Object* WrappedAnimationTreeVO::data() const {
    return wrapped_ ? wrapped_->data() : nullptr;
}

std::string WrappedAnimationTreeVO::name() const {
    // The fallback differs from `ACTION_NAME`, so `isActive` is false once the wrapped tree is
    // gone.
    return wrapped_ ? wrapped_->name() : "*name missing*";
}

std::string WrappedAnimationTreeVO::soundId() const {
    return wrapped_ ? wrapped_->soundId() : "";
}

bool WrappedAnimationTreeVO::skipTree() const {
    return wrapped_ && wrapped_->skipTree();
}

void WrappedAnimationTreeVO::setSkipTree(bool skip) {
    if (wrapped_) wrapped_->setSkipTree(skip);
}

std::string WrappedAnimationTreeVO::trend() const {
    return wrapped_ ? wrapped_->trend() : "";
}

void WrappedAnimationTreeVO::setTrend(std::string_view trend) {
    if (wrapped_) wrapped_->setTrend(trend);
}

Callback<> WrappedAnimationTreeVO::resetMonsters() const {
    return wrapped_ ? wrapped_->resetMonsters() : Callback<>();
}

void WrappedAnimationTreeVO::setResetMonsters(const Callback<>& reset) {
    if (wrapped_) wrapped_->setResetMonsters(reset);
}

}  // namespace libraries

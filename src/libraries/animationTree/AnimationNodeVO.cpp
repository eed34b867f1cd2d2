/*
 * Builds a tree of animation nodes from a JSON description and passes completion back up through
 * it. `getObject` picks the kind, and `setUp` calls it again for each entry of "next", with the
 * child's callback bound to its parent. Leaves report through `nodeComplete` or `skipNode`; a
 * parent counts the reports and calls its own callback once all children are in. `dump` takes a
 * subtree down, after which its nodes report nothing more.
 */
#include "libraries/animationTree/AnimationNodeVO.h"

#include "libraries/animationTree/AnimationLog.h"
#include "libraries/animationTree/AnimationNodes.h"
#include "libraries/animationTree/AnimationTreeVO.h"

namespace libraries {
namespace {

struct NodeKind {
    std::string_view name;
    std::string_view type;
    Ref<AnimationNodeVO> (*create)();
};

template <class Node>
Ref<AnimationNodeVO> create() {
    return make<Node>();
}

constexpr NodeKind PLAIN_KIND{"", AnimationNodeVO::TYPE_DEFAULT, create<AnimationNodeVO>};
constexpr NodeKind KINDS[] = {
    {"2D", AnimationNodeVO::TYPE_2D, create<AnimationNode2D>},
    {"3D", AnimationNodeVO::TYPE_3D, create<AnimationNode3D>},
    {"particles", AnimationNodeVO::TYPE_PARTICLES, create<AnimationNodeParticles>},
    {"projectile", AnimationNodeVO::TYPE_PROJECTILE, create<AnimationNodeProjectile>},
    {"mover", AnimationNodeVO::TYPE_MOVER, create<AnimationNodeMover>},
    {"split", AnimationNodeVO::TYPE_SPLIT, create<AnimationNodeSplit>},
    {"text", AnimationNodeVO::TYPE_TEXT, create<AnimationNodeText>},
    {"trigger", AnimationNodeVO::TYPE_TRIGGER, create<AnimationNodeTrigger>},
};

unsigned nodesMade = 0;
const core::OnReset restartNumbering([] { nodesMade = 0; });

// A type that is missing or not in the table yields the plain node, not an error.
const NodeKind& kindOf(const runtime::Json& description) {
    const std::string name = description["type"].text();
    for (const auto& kind : KINDS) {
        if (kind.name == name) return kind;
    }
    return PLAIN_KIND;
}

/// Only a split node and a plain root set a pace of their own; for them this is NaN.
double imposedSpeedFactor(std::string_view type, double parentFactor) {
    if (type == AnimationNodeVO::TYPE_SPLIT) return numbers::NOT_SET;
    // A 2D root therefore runs at 1 even if its description has a "speedFactor", while a 2D child
    // of a split at 2 runs at 2.
    return std::isnan(parentFactor) && type != AnimationNodeVO::TYPE_DEFAULT ? 1 : parentFactor;
}

}  // namespace

Ref<AnimationNodeVO> AnimationNodeVO::getObject(const std::string& logPre, const runtime::Json& description,
                                                const Callback<>& onComplete, AnimationTreeVO& tree,
                                                double speedFactor) {
    const NodeKind& kind = kindOf(description);
    const auto node = kind.create();
    node->type_ = kind.type;
    node->kindName_ = kind.name;
    // A parent takes its number before `setUp` builds its children, so numbers run depth first.
    node->index_ = nodesMade++;
    node->logPre_ = logPre;
    node->onComplete_ = onComplete.weak();
    AnimationLog::add("create new", node->logName(), node->index_);
    node->setUp(description, tree, imposedSpeedFactor(kind.type, speedFactor));
    return node;
}

void AnimationNodeVO::setUp(const runtime::Json& description, AnimationTreeVO& tree, double givenSpeedFactor) {
    AnimationLog::add(logPre_ + "set up", logName(), index_, givenSpeedFactor, tree.name(), completedChildren_);
    node_ = description;
    tree_ = tree;
    speedFactor_ = std::isnan(givenSpeedFactor) ? numberOf(node_["speedFactor"], 1) : givenSpeedFactor;
    // `delay` divides by this factor, so zero and negative values become 1. It must be settled
    // before the loop, which hands it to the children.
    if (speedFactor_ <= 0) speedFactor_ = 1;
    for (const auto& child : node_["next"].items()) {
        next_.push_back(
            getObject(logPre_ + " ", child, bind(this, &AnimationNodeVO::onChildComplete), tree, speedFactor_));
    }
}

std::uint32_t AnimationNodeVO::delay() const {
    // Negative delays become 0 before the unsigned conversion. A delay of 500 at factor 2 gives
    // 250.
    const std::uint32_t stored = numbers::toUint32(std::max(0.0, numberOf(node_["delay"])));
    return numbers::toUint32(stored / speedFactor_);
}

std::string AnimationNodeVO::logName() const {
    return kindName_.empty() ? "animation node" : fmt::format("animation node {}", kindName_);
}

void AnimationNodeVO::nodeComplete() {
    // `dump` empties `next_`, so a released parent looks like a leaf here; the flag is what keeps
    // it silent.
    if (next_.empty() && !released_) report("complete");
}

void AnimationNodeVO::skipNode() {
    if (next_.empty() && !released_) return report("skipped");
    // Loops over the copy from `next()`, because the last child's report can lead to `dump`, which
    // empties `next_`.
    for (const auto& child : next()) child->skipNode();
}

void AnimationNodeVO::report(std::string_view outcome) {
    AnimationLog::add(logPre_ + logName(), index_, outcome);
    // This must stay the last step, since the call may release this node.
    onComplete_();
}

void AnimationNodeVO::onChildComplete() {
    // Of 3 children, the first two reports stop here and the third goes on. Reports are only
    // counted, not matched to a child, so each child has to report once.
    if (++completedChildren_ < lists::count(next_)) return;
    AnimationLog::add(logPre_ + std::to_string(next_.size()), "child nodes of", logName(), index_, "complete");
    onComplete_();
}

void AnimationNodeVO::dump() {
    // Makes a second call do nothing.
    if (std::exchange(released_, true)) return;
    AnimationLog::add(logPre_ + "clean up", logName(), index_);
    // Has to come before the count and the children are cleared below.
    if (completedChildren_ < lists::count(next_)) {
        AnimationLog::add(logPre_ + "UNFINISHED CHILD NODES IN", logName(), index_, completedChildren_, next_.size());
    }
    node_ = {};
    onComplete_ = nullptr;
    tree_ = nullptr;
    speedFactor_ = numbers::NOT_SET;
    completedChildren_ = 0;
    for (; !next_.empty(); next_.pop_back()) next_.back()->dump();
}

double AnimationNodeVO::numberOf(const runtime::Json& value, double fallback) {
    // Text "1.5" gives 1.5 and "abc" gives the fallback; a value without text is read as a JSON
    // number.
    if (value.text().empty()) return value.number(fallback);
    const double number = numbers::fromText(value.text());
    return std::isnan(number) ? fallback : number;
}

bool AnimationNodeVO::flagOf(std::string_view key) const {
    return node_[key].boolean() || textOf(key) == "true";
}

}  // namespace libraries

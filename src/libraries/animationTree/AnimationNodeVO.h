#pragma once

#include "platform/core/core.h"
#include "platform/runtime/Json.h"

namespace libraries {

class AnimationNodeVO;
class AnimationTreeVO;

using AnimationNodeList = std::vector<Ref<AnimationNodeVO>>;

/// One step of an animation, and the base of the kinds in AnimationNodes.h. It plays nothing itself: a player
/// hands out its children when its effect has finished or, for a leaf, reports `nodeComplete()`.
///
/// The last leaf's report releases the whole tree and starts the next turn before it returns. A released node is
/// never used again, so a player that holds one can ask `isReleased()`, and whatever it reports is ignored.
class AnimationNodeVO : public virtual Object {
public:
    static constexpr std::string_view TYPE_DEFAULT = "AnimationNodeVO::TYPE_DEFAULT";
    static constexpr std::string_view TYPE_2D = "AnimationNodeVO::TYPE_2D";
    static constexpr std::string_view TYPE_3D = "AnimationNodeVO::TYPE_3D";
    static constexpr std::string_view TYPE_PARTICLES = "AnimationNodeVO::TYPE_PARTICLES";
    static constexpr std::string_view TYPE_PROJECTILE = "AnimationNodeVO::TYPE_PROJECTILE";
    static constexpr std::string_view TYPE_MOVER = "AnimationNodeVO::TYPE_MOVER";
    static constexpr std::string_view TYPE_SPLIT = "AnimationNodeVO::TYPE_SPLIT";
    static constexpr std::string_view TYPE_TEXT = "AnimationNodeVO::TYPE_TEXT";
    static constexpr std::string_view TYPE_TRIGGER = "AnimationNodeVO::TYPE_TRIGGER";

    static constexpr std::string_view TARGET_SELF = "SELF";
    static constexpr std::string_view TARGET_SCENE = "SCENE";
    static constexpr std::string_view TARGET_OTHER = "OTHER";

    /// Builds the node of the kind that the description names, with its subtree. `speedFactor` is the parent's; a
    /// root has none.
    static Ref<AnimationNodeVO> getObject(const std::string& logPre, const runtime::Json& description,
                                          const Callback<>& onComplete, AnimationTreeVO& tree,
                                          double speedFactor = numbers::NOT_SET);

    /// The description; null once the node has been released.
    const runtime::Json& node() const { return node_; }
    bool isReleased() const { return released_; }

    /// One of the `TYPE_` constants.
    std::string_view type() const { return type_; }
    /// One of the `TARGET_` constants, or empty.
    std::string target() const { return textOf("target"); }
    /// Milliseconds from being handed out to the start of the effect, already divided by the speed factor.
    std::uint32_t delay() const;
    /// Larger is faster.
    double speedFactor() const { return speedFactor_; }
    /// The children. A copy, since playing one of them may release them all.
    AnimationNodeList next() const { return next_; }
    /// Null once the node has been released.
    AnimationTreeVO* tree() const { return tree_; }

    unsigned index() const { return index_; }
    const std::string& logPre() const { return logPre_; }
    virtual std::string logName() const;

    /// Reports that this leaf's effect has finished. Does nothing on a node with children.
    void nodeComplete();
    /// Reports the subtree complete without playing it.
    void skipNode();
    /// Releases the node and its subtree.
    void dump();

protected:
    /// A number or numeric text; `fallback` for anything else.
    static double numberOf(const runtime::Json& value, double fallback = 0);
    std::string textOf(std::string_view key) const { return node_[key].text(); }
    /// Whether the key holds true or "true".
    bool flagOf(std::string_view key) const;

private:
    void setUp(const runtime::Json& description, AnimationTreeVO& tree, double givenSpeedFactor);
    void onChildComplete();
    void report(std::string_view outcome);

    runtime::Json node_;
    std::string_view type_ = TYPE_DEFAULT;
    std::string_view kindName_;
    double speedFactor_ = numbers::NOT_SET;
    AnimationNodeList next_;
    int completedChildren_ = 0;
    Callback<> onComplete_;
    Weak<AnimationTreeVO> tree_;
    std::string logPre_;
    unsigned index_ = 0;
    bool released_ = false;
};

}  // namespace libraries

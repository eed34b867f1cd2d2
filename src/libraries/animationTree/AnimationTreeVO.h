#pragma once

#include "libraries/animationTree/AnimationNodeVO.h"

namespace libraries {

/// The animation of one action or passive effect. It builds the nodes of a description, counts which have finished
/// and calls back when all have. A released tree is never used again, and calls nobody back.
class AnimationTreeVO : public virtual Object {
public:
    /// The name of an action's own tree.
    static constexpr std::string_view ACTION_NAME = "~action~";

    /// The clock times, in milliseconds, at which each side's latest damage or heal text shows; NaN for none.
    static inline double LAST_PLAYER_TEXT_START = numbers::NOT_SET;
    static inline double LAST_OPPONENT_TEXT_START = numbers::NOT_SET;

    /// A tree without roots. The monster ids say whom a passive tree's "SELF" and "OTHER" stand for. An active tree
    /// is released by `dumpActives`.
    static Ref<AnimationTreeVO> getObject(Object* data, std::string_view name, std::string soundId,
                                          std::string sourceMonsterId = {}, std::string targetMonsterId = {},
                                          bool active = true);
    static void dumpActives();

    /// A null description gives the acting monster's idle animation; one without "next" gives no roots.
    void buildTree(const runtime::Json& description, const Callback<>& onComplete);
    /// Completes the tree at once, whatever the state of its nodes.
    virtual void triggerCallback();
    /// Releases the tree and its nodes.
    virtual void dump();

    /// A copy, since playing one root may release them all.
    virtual AnimationNodeList root() const { return root_; }
    /// The turn's action.
    virtual Object* data() const { return data_; }
    virtual std::string name() const { return name_; }
    /// Empty for a silent tree.
    virtual std::string soundId() const { return soundId_; }
    const std::string& sourceMonsterId() const { return sourceMonsterId_; }
    const std::string& targetMonsterId() const { return targetMonsterId_; }
    const Callback<>& treeCompleteCallback() const { return onComplete_; }
    /// Whether this is, or stands for, the action's own tree.
    bool isActive() const { return name() == ACTION_NAME; }
    unsigned index() const { return index_; }
    virtual std::string logName() const { return "animation tree"; }

    /// Whether the action's tree is not to be played, because the monster cannot act.
    virtual bool skipTree() const { return skipTree_; }
    virtual void setSkipTree(bool skip) { skipTree_ = skip; }
    /// "default", "dodge" or "critical", once the tree plays.
    virtual std::string trend() const { return trend_; }
    virtual void setTrend(std::string_view trend) { trend_ = trend; }
    /// Runs just before the completion callback.
    virtual Callback<> resetMonsters() const { return resetMonsters_; }
    virtual void setResetMonsters(const Callback<>& reset) { resetMonsters_ = reset; }

protected:
    void constructed() override;
    void identify(std::string_view name, std::string soundId, std::string sourceMonsterId, std::string targetMonsterId);
    void activate();

private:
    friend class WrappedAnimationTreeVO;

    void wrapMe(const Callback<>& onComplete) { onComplete_ = onComplete; }
    void onRootComplete();

    AnimationNodeList root_;
    int completedRoots_ = 0;
    Callback<> onComplete_;
    Callback<> resetMonsters_;
    Ref<Object> data_;
    std::string name_;
    std::string soundId_;
    std::string sourceMonsterId_;
    std::string targetMonsterId_;
    std::string trend_;
    bool skipTree_ = false;
    unsigned index_ = 0;
};

/// A tree that leads to another one when it is done.
class ChainedAnimationTreeVO : public AnimationTreeVO {
public:
    /// Starts the given tree with the given trend.
    using ChainCallback = Callback<AnimationTreeVO&, std::string>;

    void dump() override;

protected:
    void link(AnimationTreeVO& nextTree, const ChainCallback& onChain, bool active);
    AnimationTreeVO* nextTree() const { return nextTree_; }
    /// The completion callback that starts the next tree.
    Callback<> continuation();

private:
    void startNextTree();

    Ref<AnimationTreeVO> nextTree_;
    ChainCallback onChain_;
};

/// A passive tree that plays its own roots and then leads to the next tree, for which `data` and `skipTree` answer.
class StackedAnimationTreeVO final : public ChainedAnimationTreeVO {
public:
    static Ref<StackedAnimationTreeVO> getObject(AnimationTreeVO& nextTree, const runtime::Json& description,
                                                 const std::string& name, std::string sourceMonsterId,
                                                 std::string targetMonsterId, const ChainCallback& onChain,
                                                 bool active = true);

    Object* data() const override;
    bool skipTree() const override;
    void setSkipTree(bool skip) override;
    std::string logName() const override { return "stacked animation tree"; }
};

/// Stands for another tree, whose completion callback it replaces, and leads to the next tree when that is done.
class WrappedAnimationTreeVO final : public ChainedAnimationTreeVO {
public:
    static Ref<WrappedAnimationTreeVO> getObject(AnimationTreeVO& wrapped, AnimationTreeVO& nextTree,
                                                 const ChainCallback& onChain, bool active = true);

    void triggerCallback() override;
    void dump() override;
    AnimationNodeList root() const override;
    Object* data() const override;
    std::string name() const override;
    std::string soundId() const override;
    bool skipTree() const override;
    void setSkipTree(bool skip) override;
    std::string trend() const override;
    void setTrend(std::string_view trend) override;
    Callback<> resetMonsters() const override;
    void setResetMonsters(const Callback<>& reset) override;
    std::string logName() const override { return "wrapped animation tree"; }

private:
    Ref<AnimationTreeVO> wrapped_;
};

}  // namespace libraries

#pragma once

#include <map>
#include <string>
#include <vector>

#include "kernel/vo/fwd.h"

namespace runtime {
class Xml;
}

namespace kernel {

/// Which animation trees a skill, talent, mastery, item or effect plays: the `animation` children of one kind in its
/// configuration, for one side or for both. Where there is no animation, the result is an empty text.
class AnimationList : public virtual Object {
public:
    bool isFilled() const { return !idList_.empty(); }

    /// The name of every tree that the list can play, for preloading.
    const std::vector<std::string>& idList() const { return idList_; }

protected:
    AnimationList(const runtime::Xml& config, std::string_view kind);

    /// The entries for the monster's side, followed by those for both sides.
    std::vector<std::string> entriesFor(const MonsterVO& monster) const;

private:
    std::map<std::string, std::vector<std::string>> entriesBySide_;
    std::vector<std::string> idList_;
};

/// What plays when an action is used.
class ActiveAnimations final : public AnimationList {
public:
    explicit ActiveAnimations(const runtime::Xml& config) : AnimationList(config, "active") {}

    std::string getAnimation(const MonsterVO& monster) const;
};

/// What plays when an effect is applied. An entry is "animation", "TARGET_TYPE:animation" or
/// "TARGET_TYPE:effect:animation".
class PassiveAnimations final : public AnimationList {
public:
    /// Stands in the played list where the turn's action happens, between what plays before and after it.
    static constexpr auto ACTION_MARKER = "~action~";

    explicit PassiveAnimations(const runtime::Xml& config) : AnimationList(config, "passive") {}

    /// The first entry that matches. `targetType` is a name such as "TARGET_OTHER_SINGLE".
    std::string getAnimation(const MonsterVO& monster, const std::string& effectId, std::string_view targetType);

    /// Whether `getAnimation` met that animation as one aimed at the other monster.
    bool toggleAnimationTarget(const std::string& animationName) const { return toggles_.get(animationName); }

    /// Notes an animation as played in this turn, once. `toggleTarget` swaps the two monsters.
    static void addAnimation(const MonsterVO& source, const MonsterVO& target, const std::string& animation,
                             bool toggleTarget = false);
    /// The entries "source id|target id|animation" in order. The engine takes them out as it plays them.
    static std::vector<std::string>& animations();
    static void clearAnimations() { animations().clear(); }

private:
    OrderedMap<std::string, bool> toggles_;
};

}  // namespace kernel

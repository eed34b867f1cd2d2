#pragma once

#include "kernel/vo/fwd.h"

namespace libraries {
class AnimationNodeVO;
}

namespace kernel {

/// What the scene and the screens both need to know about monsters' animations.
struct AnimationUtils {
    /// The animations that every monster has.
    static constexpr const char* ANIMATION_NAMES[] = {"action_0", "action_1", "action_2", "charge_0",
                                                      "hurt_0",   "idle_0",   "idle_1",   "jump_0",
                                                      "lose_0",   "stun_0",   "win_0"};

    static constexpr bool MONSTER_PREVIEW_ENABLED = false;

    /// Preloads the sound of each animation, in a cache group of the monster's own.
    static void preloadSound(const MonsterVO& monster);

    /// The monster that plays a node: the turn's source, unless the node's tree names the turn's target.
    static CombatMonsterVO& getAnimationSource(CombatMonsterVO& turnSource, CombatMonsterVO& turnTarget,
                                               const libraries::AnimationNodeVO& node);
    /// The monster that a node acts on: the one that plays it, unless the node is aimed at the "OTHER".
    static CombatMonsterVO& getAnimationTarget(CombatMonsterVO& turnSource, CombatMonsterVO& turnTarget,
                                               const libraries::AnimationNodeVO& node);
};

}  // namespace kernel

/*
 * Preloads a monster's sounds and works out which of a turn's two monsters plays an animation node
 * and which one it acts on. Both lookups return one of the two references passed in, so the result
 * lives as long as the caller's monsters do.
 */
#include "kernel/combat/AnimationUtils.h"

#include "kernel/sound/SoundManager.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "libraries/animationTree/AnimationNodeVO.h"
#include "libraries/animationTree/AnimationTreeVO.h"

namespace kernel {

void AnimationUtils::preloadSound(const MonsterVO& monster) {
    for (const char* name : ANIMATION_NAMES) {
        SoundManager::instance().fx().preload(monster.preBoneSound() + name, monster.sku());
    }
}

CombatMonsterVO& AnimationUtils::getAnimationSource(CombatMonsterVO& turnSource, CombatMonsterVO& turnTarget,
                                                    const libraries::AnimationNodeVO& node) {
    const bool playedByTarget = node.tree() && node.tree()->sourceMonsterId() == turnTarget.id();
    return playedByTarget ? turnTarget : turnSource;
}

CombatMonsterVO& AnimationUtils::getAnimationTarget(CombatMonsterVO& turnSource, CombatMonsterVO& turnTarget,
                                                    const libraries::AnimationNodeVO& node) {
    if (node.target() != "OTHER") return getAnimationSource(turnSource, turnTarget, node);
    // This also holds when the turn's target plays the node: its "OTHER" is the turn's source only
    // if the tree names that monster. A node without a tree falls back to the turn's target.
    const bool aimedAtSource = node.tree() && node.tree()->targetMonsterId() == turnSource.id();
    return aimedAtSource ? turnSource : turnTarget;
}

}  // namespace kernel

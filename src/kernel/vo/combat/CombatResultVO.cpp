/*
 * Lets go of the result's references and empties its lists, while the verdict in `won` and `key`
 * stays readable.
 */
#include "kernel/vo/combat/CombatResultVO.h"

namespace kernel {

void CombatResultVO::destructor() {
    pvp_ = nullptr;
    location = nullptr;
    original = nullptr;
    timer = nullptr;
    prePerson = nullptr;
    postPerson = nullptr;
    progressDetails.reset();
    opponents.clear();
    userMonsterSkus.clear();
    unlockedMonster.clear();
    monsters.clear();
    trainingPoints.clear();
}

}  // namespace kernel

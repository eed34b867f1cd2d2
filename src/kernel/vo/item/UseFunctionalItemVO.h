#pragma once

#include <vector>

#include "platform/core/core.h"

namespace kernel {

class CombatMonsterVO;
class FunctionalItemVO;
class PreconditionVO;
class TimerVO;

/// The player's wish to use an item in the fight.
struct UseFunctionalItemVO {
    /// The player's active monster.
    Ref<CombatMonsterVO> monster;
    Ref<FunctionalItemVO> item;
    std::vector<Ref<PreconditionVO>> preconditions;
};

/// An offer of items inside a fight.
struct CombatShopVO {
    std::vector<Ref<PreconditionVO>> preconditions;
    Ref<TimerVO> countdown{};
    Ref<CombatMonsterVO> player{};
    Ref<CombatMonsterVO> opponent{};
};

}  // namespace kernel

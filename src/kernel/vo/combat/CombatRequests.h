#pragma once

#include "kernel/vo/fwd.h"

namespace kernel {

/// Replaces a team's knocked-out or caught active monster with `swap`, one of its reserve.
struct ForcedSwapVO {
    Ref<CombatMonsterTeamVO> team;
    Ref<CombatMonsterVO> swap;
};

/// Asks for the passive effects of `source` to be built anew.
struct PassiveEffectsVO {
    Ref<CombatMonsterVO> source;
    Ref<CombatMonsterVO> target;
};

}  // namespace kernel

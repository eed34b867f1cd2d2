#pragma once

#include "kernel/vo/equipment/MonsterCombatEquipmentVO.h"

namespace kernel {

/// A passive effect that a monster carries into its fights.
class MonsterTalentVO final : public MonsterCombatRarityElementEquipmentVO {
public:
    static constexpr int MAX_SLOT_AMOUNT = 1;
    /// The empty places that a list shows before the equipment is known.
    static constexpr int DEFAULT_AMOUNT = 4;

    using MonsterCombatRarityElementEquipmentVO::MonsterCombatRarityElementEquipmentVO;

    std::string kind() const override { return "talent"; }
    std::string bundleName() const override { return "monsters_talents"; }
};

}  // namespace kernel

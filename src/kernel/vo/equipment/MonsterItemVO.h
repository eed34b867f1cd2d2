#pragma once

#include "kernel/vo/equipment/MonsterCombatEquipmentVO.h"

namespace kernel {

/// Something that a monster wears: its armour, or its one other item.
class MonsterItemVO final : public MonsterCombatRarityEquipmentVO {
public:
    static constexpr int MAX_SLOT_AMOUNT = 2;
    /// The empty places that a list shows before the equipment is known.
    static constexpr int DEFAULT_AMOUNT = 0;

    using MonsterCombatRarityEquipmentVO::MonsterCombatRarityEquipmentVO;

    std::string kind() const override { return "item"; }
    std::string bundleName() const override { return "monsters_items"; }
    int sortIndex() const override;

    bool owned() const { return owned_; }
    void setOwned(bool owned);

    /// That of its monster.
    UserSideE side() const;
    std::string textureName() const override;
    std::string texture() const;
    std::string oppositeTexture() const;
    std::string alphaTexture() const;
    std::string oppositeAlphaTexture() const { return alphaTexture(); }

    /// The body slot.
    std::string slot;

private:
    bool owned_ = false;
};

}  // namespace kernel

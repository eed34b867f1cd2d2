#pragma once

#include "kernel/vo/equipment/MonsterCombatEquipmentVO.h"

namespace kernel {

class MonsterCombatActiveMasteriesEquipmentVO;

/// A variant of a skill. Where it has a value of its own (a number above -1, a text that is not empty), that value
/// replaces the skill's for as long as it is chosen.
class MonsterMasteryVO final : public MonsterCombatActiveEquipmentVO {
public:
    static constexpr int MAX_SLOT_AMOUNT = 1;
    /// The empty places that a list shows before the equipment is known.
    static constexpr int DEFAULT_AMOUNT = 4;

    MonsterMasteryVO(std::string ownSku, MonsterCombatActiveMasteriesEquipmentVO* skill, MonsterVO* monster);

    std::string kind() const override { return "mastery"; }
    std::string bundleName() const override { return "monsters_masteries"; }
    std::string textureName() const override { return textureName_; }
    void setTextureName(std::string name) { textureName_ = std::move(name); }

    /// Its own level counts from the one that unlocks its skill.
    int minLevel() const override;
    int sortIndex() const override;
    std::string seenId() const override;
    void setNewUnseen(bool unseen) override;

    /// Its skill.
    const Weak<MonsterCombatActiveMasteriesEquipmentVO> holder;

private:
    bool hasRoom() const override;

    std::string textureName_;
};

/// Active equipment whose values for the fight can be changed by one chosen mastery.
class MonsterCombatActiveMasteriesEquipmentVO : public MonsterCombatActiveEquipmentVO {
public:
    using MonsterCombatActiveEquipmentVO::MonsterCombatActiveEquipmentVO;

    /// Empty while none is chosen.
    const std::string& masterySku() const { return masterySku_; }
    void setMasterySku(std::string chosen);
    /// The chosen mastery, or null.
    MonsterMasteryVO* mastery() const { return masteries.get(masterySku_); }

    std::string miniGame() const override;
    std::optional<ElementE> element() const override;
    std::optional<RarityE> rarity() const override;
    int damage() const override;
    int maxCharges() const override;
    int maxCooldown() const override;
    ActiveAnimations* activeAnimations() const override;
    PassiveAnimations* passiveAnimations() const override;
    std::string impactId() const override;
    std::string combatSorting() const override;

    /// Those that can be chosen, by sku.
    OrderedMap<std::string, Ref<MonsterMasteryVO>> masteries;

private:
    std::string masterySku_;
};

/// An action that a monster can take in a fight.
class MonsterSkillVO final : public MonsterCombatActiveMasteriesEquipmentVO {
public:
    static constexpr int MAX_SLOT_AMOUNT = 4;
    /// The empty places that a list shows before the equipment is known.
    static constexpr int DEFAULT_AMOUNT = 8;
    /// The `sortIndex` of a skill that is not equipped.
    static constexpr int NO_SLOT = -1;

    using MonsterCombatActiveMasteriesEquipmentVO::MonsterCombatActiveMasteriesEquipmentVO;

    std::string kind() const override { return "skill"; }
    std::string bundleName() const override { return "monsters_skills"; }
    int sortIndex() const override { return sortIndex_; }
    void setSortIndex(int slot) { sortIndex_ = slot; }

    MonsterSkillKindE kindE = MonsterSkillKindE::GENERAL;
    /// The conditions of its use, such as "hpPercentBelow".
    OrderedMap<std::string, double> preconditions;

private:
    bool hasRoom() const override;

    int sortIndex_ = NO_SLOT;
};

}  // namespace kernel

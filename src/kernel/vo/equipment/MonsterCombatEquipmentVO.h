/*
 * Builds up equipment in a chain of four classes, each derived from the one before: effect,
 * rarity, element and finally the values of an action. The setters only store what they are given,
 * and the getters hand it back without computing anything. All getters are virtual, so a derived
 * kind can answer with something other than the stored value.
 */
#pragma once

// The steps between the equipment base and the four kinds, each of which adds values for the fight.

#include "kernel/vo/equipment/MonsterEquipmentVO.h"

namespace kernel {

// Declared by name only, so a file that looks inside the animations must include their definitions
// itself.
class ActiveAnimations;
class PassiveAnimations;

/// Equipment with an effect description.
class MonsterCombatEquipmentVO : public MonsterEquipmentVO {
public:
    using MonsterEquipmentVO::MonsterEquipmentVO;

    // Returned by value, so the result stays valid after a later setImpactId().
    virtual std::string impactId() const { return impactId_; }
    void setImpactId(std::string id) { impactId_ = std::move(id); }
    /// Null until configured.
    virtual PassiveAnimations* passiveAnimations() const { return passiveAnimations_; }
    // The equipment shares ownership of the animations, while the getter lends a bare pointer.
    // Replacing them may free the old ones, so do not keep that pointer across this call.
    void setPassiveAnimations(Ref<PassiveAnimations> animations) { passiveAnimations_ = std::move(animations); }

private:
    std::string impactId_;
    Ref<PassiveAnimations> passiveAnimations_;
};

// Adds a rarity, which is empty until set and can be emptied again with std::nullopt.
class MonsterCombatRarityEquipmentVO : public MonsterCombatEquipmentVO {
public:
    using MonsterCombatEquipmentVO::MonsterCombatEquipmentVO;

    std::optional<RarityE> rarity() const override { return rarity_; }
    void setRarity(std::optional<RarityE> rarity) { rarity_ = rarity; }

private:
    std::optional<RarityE> rarity_;
};

// Adds an element, which may likewise be absent; callers must check the optional before they read
// it.
class MonsterCombatRarityElementEquipmentVO : public MonsterCombatRarityEquipmentVO {
public:
    using MonsterCombatRarityEquipmentVO::MonsterCombatRarityEquipmentVO;

    std::optional<ElementE> element() const override { return element_; }
    void setElement(std::optional<ElementE> element) { element_ = element; }

private:
    std::optional<ElementE> element_;
};

/// Equipment that is used as an action.
class MonsterCombatActiveEquipmentVO : public MonsterCombatRarityElementEquipmentVO {
public:
    using MonsterCombatRarityElementEquipmentVO::MonsterCombatRarityElementEquipmentVO;

    std::string miniGame() const override { return miniGame_; }
    // An empty id means that the action has no mini-game.
    void setMiniGame(std::string id) { miniGame_ = std::move(id); }
    int coreDamage() const override { return damage_; }
    void setDamage(int damage) { damage_ = damage; }
    int coreCharges() const override { return maxCharges_; }
    // What is set here as the maximum is read back through coreCharges().
    void setMaxCharges(int charges) { maxCharges_ = charges; }
    int coreCooldown() const override { return maxCooldown_; }
    // Counted in rounds, and read back through coreCooldown().
    void setMaxCooldown(int rounds) { maxCooldown_ = rounds; }
    /// Null until configured.
    virtual ActiveAnimations* activeAnimations() const { return activeAnimations_; }
    void setActiveAnimations(Ref<ActiveAnimations> animations) { activeAnimations_ = std::move(animations); }
    /// The formula by which the opponent rates the action.
    virtual std::string combatSorting() const { return combatSorting_; }
    // The formula is kept as plain text; nothing here parses or checks it.
    void setCombatSorting(std::string formula) { combatSorting_ = std::move(formula); }

private:
    std::string miniGame_;
    // The three numbers start at 0, so an action that is not configured has no damage, charges or
    // cooldown of its own.
    int damage_ = 0;
    int maxCharges_ = 0;
    int maxCooldown_ = 0;
    Ref<ActiveAnimations> activeAnimations_;
    std::string combatSorting_;
};

}  // namespace kernel

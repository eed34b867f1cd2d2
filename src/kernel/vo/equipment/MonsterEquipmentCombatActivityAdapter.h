/*
 * Translates the callout's questions into calls on the wrapped equipment. These values are read
 * anew at each call, so they follow the equipment, whereas the expansion is fixed at construction.
 * To show another mastery, make a new adapter.
 */
#pragma once

#include "kernel/vo/equipment/ICombatActivityVO.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"

namespace kernel {

/// Presents a piece of equipment to a callout. It expands to the mastery that was chosen when it was made.
class MonsterEquipmentCombatActivityAdapter final : public ICombatActivityVO {
public:
    explicit MonsterEquipmentCombatActivityAdapter(MonsterEquipmentVO& equipment);

    std::string title() const override { return equipment_->title(); }
    std::string description() const override { return equipment_->description(); }
    std::string activityKind() const override { return equipment_->kind(); }
    std::string activitySubKind() const override { return equipment_->subKind(); }
    bool displayActivityKind() const override;
    int minLevel() const override { return equipment_->minLevel(); }
    std::optional<ElementE> element() const override { return equipment_->element(); }
    std::optional<RarityE> rarity() const override { return equipment_->rarity(); }
    std::string miniGame() const override { return equipment_->miniGame(); }
    int activityDamage() const override { return equipment_->damage(); }
    int activityCharges() const override { return equipment_->maxCharges(); }
    // Equipment has no running cooldown to report here. As numbers are shown only above 0, -1
    // keeps this one hidden.
    int activityCooldown() const override { return -1; }
    int activityCooldownMax() const override { return equipment_->maxCooldown(); }
    // Null without a mastery. The adapter owns the result, so the pointer must not outlive it.
    ICombatActivityVO* expanded() const override { return expanded_; }

private:
    // This reference keeps the equipment alive for as long as the callout holds the adapter.
    Ref<MonsterEquipmentVO> equipment_;
    Ref<ICombatActivityVO> expanded_;
};

}  // namespace kernel

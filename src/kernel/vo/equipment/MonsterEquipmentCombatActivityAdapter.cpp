/*
 * Wraps a piece of equipment for display and, if it has a chosen mastery, wraps that mastery
 * through the same constructor.
 */
#include "kernel/vo/equipment/MonsterEquipmentCombatActivityAdapter.h"

#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {

MonsterEquipmentCombatActivityAdapter::MonsterEquipmentCombatActivityAdapter(MonsterEquipmentVO& equipment)
    : equipment_(equipment) {
    // The cast gives null for equipment that cannot have masteries, and expanded_ then stays null.
    const auto* skill = dynamic_cast<MonsterCombatActiveMasteriesEquipmentVO*>(&equipment);
    if (skill && skill->mastery()) expanded_ = make<MonsterEquipmentCombatActivityAdapter>(*skill->mastery());
}

bool MonsterEquipmentCombatActivityAdapter::displayActivityKind() const {
    // Equipment without a parent counts as not the user's, so its kind is not displayed.
    return equipment_->parent && equipment_->parent->ownership == OwnershipE::USER;
}

}  // namespace kernel

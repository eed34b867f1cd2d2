#pragma once

#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {

/// What has been equipped and unequipped of one kind of equipment. Opposite changes of one record cancel out.
template <class Equipment>
class MonsterEquipmentChangesVO {
public:
    using List = std::vector<Ref<Equipment>>;

    /// Marks the record as equipped at once.
    void add(Equipment& equipment) {
        note(equipment, added_, removed_);
        equipment.setEquipped(true);
    }

    /// Marks the record as not equipped at once.
    void remove(Equipment& equipment) {
        note(equipment, removed_, added_);
        equipment.setEquipped(false);
    }

    const List& added() const { return added_; }
    const List& removed() const { return removed_; }
    bool hasChanges() const { return !added_.empty() || !removed_.empty(); }

private:
    static void note(const Ref<Equipment>& equipment, List& changes, List& opposites) {
        if (!lists::removeFirst(opposites, equipment) && !lists::contains(changes, equipment)) {
            changes.push_back(equipment);
        }
    }

    List added_;
    List removed_;
};

/// The changes of one monster's equipment that have not been sent to the server yet.
class ChangeMonsterEquipmentsVO final : public virtual Object {
public:
    explicit ChangeMonsterEquipmentsVO(MonsterVO& changed) : monster(changed) {}

    const std::string& monsterId() const { return monster->id(); }
    bool hasChanges() const {
        return items.hasChanges() || skills.hasChanges() || masterys.hasChanges() || talents.hasChanges();
    }

    const Ref<MonsterVO> monster;
    MonsterEquipmentChangesVO<MonsterItemVO> items;
    MonsterEquipmentChangesVO<MonsterSkillVO> skills;
    MonsterEquipmentChangesVO<MonsterMasteryVO> masterys;
    MonsterEquipmentChangesVO<MonsterTalentVO> talents;
};

}  // namespace kernel

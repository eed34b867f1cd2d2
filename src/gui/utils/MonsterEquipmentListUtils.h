#pragma once

#include "kernel/vo/fwd.h"
#include "platform/core/OrderedMap.h"

namespace gui {

/// What the player may change of a monster's skills, masteries, talents and items. Nothing may change while the
/// monster's equipment is on its way to the server.
struct MonsterEquipmentListUtils {
    using EquipmentMap = OrderedMap<std::string, Ref<kernel::MonsterEquipmentVO>>;

    static constexpr int MAX_EQUIPPED_SKILLS = 4;
    static constexpr int MIN_EQUIPPED_SKILLS = 1;

    static bool canEquipMoreSkills(const kernel::MonsterSkillVO& skill);
    static bool canUnequipSkill(const kernel::MonsterSkillVO& skill);
    /// Whether one of its masteries can be chosen at the monster's level.
    static bool isSkillEditable(const kernel::MonsterSkillVO& skill);
    /// The equipped skills of the skill's monster; 0 while a change is on its way.
    static int getEquippedSize(const kernel::MonsterSkillVO& skill);

    static bool canEquipMoreMasteries(const kernel::MonsterMasteryVO& mastery);
    static bool canUnequipMastery(const kernel::MonsterMasteryVO& mastery);
    static bool canEquipMoreTalents(const kernel::MonsterTalentVO& talent);
    static bool canUnequipTalent(const kernel::MonsterTalentVO& talent);
    static bool canEquipMoreItems(const kernel::MonsterItemVO& item);
    static bool canUnequipItem(const kernel::MonsterItemVO& item);
    static bool isMasteryEditable(const kernel::MonsterMasteryVO&) { return false; }
    static bool isTalentEditable(const kernel::MonsterTalentVO&) { return false; }
    static bool isItemEditable(const kernel::MonsterItemVO&) { return false; }

    // What a list of each kind shows; each ignores the argument that it does not need.
    static EquipmentMap getSkillMap(const kernel::MonsterVO& monster, const kernel::MonsterEquipmentVO* pointer);
    static EquipmentMap getMasteryMap(const kernel::MonsterVO& monster, const kernel::MonsterEquipmentVO* pointer);
    static EquipmentMap getTalentMap(const kernel::MonsterVO& monster, const kernel::MonsterEquipmentVO* pointer);
    static EquipmentMap getItemMap(const kernel::MonsterVO& monster, const kernel::MonsterEquipmentVO* pointer);
};

}  // namespace gui

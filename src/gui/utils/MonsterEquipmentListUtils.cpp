/*
 * Answers whether a piece of equipment may be put on, taken off or edited, and gathers the pieces
 * that a list shows. The questions go from the piece to its monster through `parent` and are
 * refused while that monster's equipment change is under way. Skills also have a lower and an
 * upper count; talents and items have no count checked here. Nothing is stored or changed.
 */
#include "gui/utils/MonsterEquipmentListUtils.h"

#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {

using kernel::MonsterEquipmentVO;

namespace {

// A piece without a monster counts as not changing, so the other conditions decide. A skill
// without a monster has an equipped size of 0: it passes `canEquipMoreSkills` (0 < 4) and fails
// `canUnequipSkill` (0 > 1).
bool changing(const MonsterEquipmentVO& piece) {
    const auto* monster = piece.parent.get();
    return monster && monster->equipInProgress();
}

// A map of skills is not a map of equipment, even though each skill is equipment, so the entries
// are carried over one by one in the order of `keys()`.
template <class Map>
MonsterEquipmentListUtils::EquipmentMap generalised(const Map& pieces) {
    MonsterEquipmentListUtils::EquipmentMap map;
    for (const auto& sku : pieces.keys()) map.set(sku, pieces.get(sku));
    return map;
}

}  // namespace

// Also gives 0 when the skill has no monster, so 0 does not prove that nothing is equipped.
int MonsterEquipmentListUtils::getEquippedSize(const kernel::MonsterSkillVO& skill) {
    const auto* monster = skill.parent.get();
    if (!monster || monster->equipInProgress()) return 0;
    int equipped = 0;
    for (const auto& sku : monster->skills().keys()) {
        if (monster->skills().get(sku)->equipped()) ++equipped;
    }
    return equipped;
}

bool MonsterEquipmentListUtils::canEquipMoreSkills(const kernel::MonsterSkillVO& skill) {
    // The test for a change must stay: during one the size reads 0, which alone would allow
    // equipping. Otherwise 3 equipped skills leave room for one more and 4 do not.
    return !changing(skill) && getEquippedSize(skill) < MAX_EQUIPPED_SKILLS;
}

bool MonsterEquipmentListUtils::canUnequipSkill(const kernel::MonsterSkillVO& skill) {
    // With 2 equipped one may go; the last one stays.
    return !changing(skill) && getEquippedSize(skill) > MIN_EQUIPPED_SKILLS;
}

bool MonsterEquipmentListUtils::isSkillEditable(const kernel::MonsterSkillVO& skill) {
    const auto* monster = skill.parent.get();
    if (!skill.configured || changing(skill) || !monster) return false;
    for (const auto& sku : skill.masteries.keys()) {
        // Compares by value even if one side is signed and the other unsigned. One mastery within
        // reach is enough: with minimum levels 10 and 20, a monster shown at level 10 passes. A
        // skill without masteries never does.
        if (std::cmp_less_equal(skill.masteries.get(sku)->minLevel(), monster->shownLevel())) return true;
    }
    return false;
}

// A mastery can be added only to a skill that is itself configured and equipped. Taking one off
// has no such condition.
bool MonsterEquipmentListUtils::canEquipMoreMasteries(const kernel::MonsterMasteryVO& mastery) {
    const auto* skill = mastery.holder.get();
    return !changing(mastery) && skill && skill->configured && skill->equipped();
}

bool MonsterEquipmentListUtils::canUnequipMastery(const kernel::MonsterMasteryVO& mastery) {
    return !changing(mastery);
}

bool MonsterEquipmentListUtils::canEquipMoreTalents(const kernel::MonsterTalentVO& talent) {
    return !changing(talent);
}

bool MonsterEquipmentListUtils::canUnequipTalent(const kernel::MonsterTalentVO& talent) {
    return !changing(talent);
}

bool MonsterEquipmentListUtils::canEquipMoreItems(const kernel::MonsterItemVO& item) {
    return !changing(item);
}

bool MonsterEquipmentListUtils::canUnequipItem(const kernel::MonsterItemVO& item) {
    return !changing(item);
}

MonsterEquipmentListUtils::EquipmentMap MonsterEquipmentListUtils::getSkillMap(const kernel::MonsterVO& monster,
                                                                               const MonsterEquipmentVO*) {
    return generalised(monster.skills());
}

MonsterEquipmentListUtils::EquipmentMap MonsterEquipmentListUtils::getMasteryMap(const kernel::MonsterVO&,
                                                                                 const MonsterEquipmentVO* pointer) {
    // The masteries come from the piece pointed to, not from the monster. A null pointer or
    // another kind of equipment makes the cast give null, and the list is then empty.
    const auto* skill = dynamic_cast<const kernel::MonsterCombatActiveMasteriesEquipmentVO*>(pointer);
    return skill ? generalised(skill->masteries) : EquipmentMap{};
}

MonsterEquipmentListUtils::EquipmentMap MonsterEquipmentListUtils::getTalentMap(const kernel::MonsterVO& monster,
                                                                                const MonsterEquipmentVO*) {
    return generalised(monster.talents());
}

MonsterEquipmentListUtils::EquipmentMap MonsterEquipmentListUtils::getItemMap(const kernel::MonsterVO& monster,
                                                                              const MonsterEquipmentVO*) {
    return generalised(monster.items());
}

}  // namespace gui

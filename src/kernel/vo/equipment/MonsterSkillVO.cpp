/*
 * Lets a chosen mastery replace values of its skill. The skill's getters hand overridden the
 * mastery, a pointer to the getter and the skill's own value; the mastery's value wins only if
 * isSet accepts it. The choice is kept as a sku and looked up on each call. Masteries in turn
 * depend on their skill for unlock level, slot and room.
 */
#include "kernel/vo/equipment/MonsterSkillVO.h"

#include "kernel/combat/AnimationList.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

using WithMasteries = MonsterCombatActiveMasteriesEquipmentVO;
using Own = MonsterCombatActiveEquipmentVO;

// Zero counts as a value: a mastery with cooldown 0 turns a skill's 3 into 0, while -1 leaves the
// 3.
bool isSet(int value) {
    return value > -1;
}

bool isSet(const std::string& value) {
    return !value.empty();
}

bool isSet(const AnimationList* animations) {
    return animations && animations->isFilled();
}

template <class T>
bool isSet(const std::optional<T>& value) {
    return value.has_value();
}

/// The chosen mastery's value if it has one, else the skill's own.
template <class Getter, class Value>
Value overridden(const MonsterMasteryVO* mastery, Getter getter, Value own) {
    return mastery && isSet((mastery->*getter)()) ? (mastery->*getter)() : own;
}

}  // namespace

MonsterMasteryVO::MonsterMasteryVO(std::string ownSku, WithMasteries* skill, MonsterVO* monster)
    : MonsterCombatActiveEquipmentVO(std::move(ownSku), monster), holder(skill) {}

// A mastery at level 5 under a skill that unlocks at 10 unlocks at 15.
int MonsterMasteryVO::minLevel() const {
    // Either level may be NO_MIN_LEVEL, so the sum has to wrap instead of overflowing.
    const double own = Own::minLevel();
    return numbers::toInt32(holder ? own + holder->minLevel() : own);
}

int MonsterMasteryVO::sortIndex() const {
    return holder ? holder->sortIndex() : 0;
}

std::string MonsterMasteryVO::seenId() const {
    return parent && holder ? fmt::format("{}~{}~{}", parent->sku(), holder->sku, sku) : sku;
}

void MonsterMasteryVO::setNewUnseen(bool unseen) {
    Own::setNewUnseen(unseen);
    // hasRoom also proves that holder is not null; a skill that is not equipped is left alone.
    if (hasRoom()) holder->invalidate();
}

// Follows the skill, not a count of masteries: an unlocked, unequipped mastery of an unequipped
// skill reads as occupied.
bool MonsterMasteryVO::hasRoom() const {
    return holder && holder->equipped();
}

void WithMasteries::setMasterySku(std::string chosen) {
    masterySku_ = std::move(chosen);
    invalidate();
}

std::string WithMasteries::miniGame() const {
    // The qualified call is not virtual; a plain miniGame() here would call this method again
    // without end.
    return overridden(mastery(), &Own::miniGame, Own::miniGame());
}

std::optional<ElementE> WithMasteries::element() const {
    return overridden(mastery(), &Own::element, Own::element());
}

std::optional<RarityE> WithMasteries::rarity() const {
    return overridden(mastery(), &Own::rarity, Own::rarity());
}

int WithMasteries::damage() const {
    return overridden(mastery(), &Own::damage, coreDamage());
}

int WithMasteries::maxCharges() const {
    return overridden(mastery(), &Own::maxCharges, coreCharges());
}

int WithMasteries::maxCooldown() const {
    return overridden(mastery(), &Own::maxCooldown, coreCooldown());
}

ActiveAnimations* WithMasteries::activeAnimations() const {
    return overridden(mastery(), &Own::activeAnimations, Own::activeAnimations());
}

PassiveAnimations* WithMasteries::passiveAnimations() const {
    return overridden(mastery(), &Own::passiveAnimations, Own::passiveAnimations());
}

std::string WithMasteries::impactId() const {
    return overridden(mastery(), &Own::impactId, Own::impactId());
}

std::string WithMasteries::combatSorting() const {
    return overridden(mastery(), &Own::combatSorting, Own::combatSorting());
}

// With three skills equipped there is room for one more, with four there is none. A skill without
// a monster has no such limit.
bool MonsterSkillVO::hasRoom() const {
    return !parent || countEquipped(parent->skills()) < MAX_SLOT_AMOUNT;
}

}  // namespace kernel

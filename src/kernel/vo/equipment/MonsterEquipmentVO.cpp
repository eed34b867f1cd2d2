/*
 * Orders a monster's equipment and derives its state and artwork from its own flags and the
 * monster's level. The lock is not stored: subKind and atlasName ask isLocked on each call.
 */
#include "kernel/vo/equipment/MonsterEquipmentVO.h"

#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

constexpr auto ATLAS_FOLDER = "monsterdetails/";

// Equal levels fall back to index, then to the sku's last part as a number, so fire_9 precedes
// fire_12, which text order would reverse.
auto sortKey(const MonsterEquipmentVO& equipment) {
    return std::tuple(equipment.minLevel(), equipment.index,
                      numbers::intFromText(text::split(equipment.sku, "_").back()));
}

}  // namespace

int MonsterEquipmentVO::sort(const MonsterEquipmentVO& a, const MonsterEquipmentVO& b) {
    const auto first = sortKey(a);
    const auto second = sortKey(b);
    if (first == second) return 0;
    return first < second ? -1 : 1;
}

MonsterEquipmentVO::MonsterEquipmentVO(std::string ownSku, MonsterVO* monster)
    : sku(std::move(ownSku)), parent(monster) {}

std::string MonsterEquipmentVO::subKind() const {
    if (isLocked()) return LOCKED;
    if (equipped_) return EQUIPPED;
    return hasRoom() ? EQUIPPABLE : OCCUPIED;
}

bool MonsterEquipmentVO::isLocked() const {
    // Equipment without a monster is never locked, nor is equipment left at NO_MIN_LEVEL, the
    // lowest int.
    return parent && minLevel() > parent->level();
}

void MonsterEquipmentVO::setEquipped(bool equipped) {
    equipped_ = equipped;
    invalidate();
}

void MonsterEquipmentVO::setNewUnseen(bool unseen) {
    newUnseen_ = unseen;
    if (parent) parent->invalidate();
    invalidate();
}

std::string MonsterEquipmentVO::seenId() const {
    return parent ? parent->sku() + "~" + sku : sku;
}

std::string MonsterEquipmentVO::atlasName() const {
    // Equipped wins here, whereas in subKind locked wins.
    return !equipped_ && isLocked() ? atlasNameDisabled() : ATLAS_FOLDER + kind();
}

std::string MonsterEquipmentVO::atlasNameDisabled() const {
    return ATLAS_FOLDER + kind() + "_grey";
}

}  // namespace kernel

/*
 * Builds a team place by place and looks up forced levels by sku, independently of which monsters
 * fill the places.
 */
#include "kernel/vo/monster/MonsterTeamVO.h"

namespace kernel {

MonsterTeamSlotVO::MonsterTeamSlotVO(MonsterTeamVO& owner) : team(owner) {}

MonsterTeamSlotVO& MonsterTeamVO::addSlot(const std::string& monsterID, int slotId) {
    MonsterTeamSlotVO& slot = *slots.emplace_back(make<MonsterTeamSlotVO>(*this));
    slot.monsterID = monsterID;
    slot.slotId = slotId;
    return slot;
}

std::vector<std::string> MonsterTeamVO::allIds() const {
    std::vector<std::string> ids;
    for (const auto& slot : slots) {
        // Free places are skipped, so an index here need not match one in `slots`: places "a", "",
        // "b" give "a", "b".
        if (!slot->monsterID.empty()) ids.push_back(slot->monsterID);
    }
    return ids;
}

int MonsterTeamVO::getMonsterLevel(const std::string& sku) const {
    const auto found = levels_.find(sku);
    return found == levels_.end() ? -1 : found->second;
}

std::string MonsterTeamVO::toString() const {
    return fmt::format("{} ({}%)", name, lastCalculatedChance);
}

}  // namespace kernel

#include "net/controller/monsters/EquipmentCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/equipment/ChangeMonsterEquipmentsVO.h"
#include "net/model/monsters/MonsterProxy.h"

namespace net {

using namespace kernel;

namespace {

using Touched = std::vector<Ref<MonsterEquipmentVO>>;

constexpr int TALENT_SLOT = 0;

/// Where the skills go. The equipped unlocked ones fill the slots in their order, while an unequipped one that comes
/// after them keeps a slot free for itself, as long as there are more slots than equipped skills.
std::vector<std::pair<int, Ref<MonsterSkillVO>>> skillAssignments(const std::vector<Ref<MonsterSkillVO>>& available) {
    const int n = std::min<int>(MonsterSkillVO::MAX_SLOT_AMOUNT, static_cast<int>(available.size()));
    std::vector<int> equipped;
    std::vector<int> unequipped;
    for (int i = 0; i < static_cast<int>(available.size()); ++i) {
        (available[i]->equipped() ? equipped : unequipped).push_back(i);
    }
    int free = n - static_cast<int>(equipped.size());
    int slot = n - 1;
    std::vector<std::pair<int, Ref<MonsterSkillVO>>> assignments;
    while (static_cast<int>(assignments.size()) < n && !equipped.empty()) {
        if (free > 0 && !unequipped.empty() && unequipped.back() > equipped.back()) {
            unequipped.pop_back();
            --free;
        } else {
            assignments.emplace_back(slot, available[equipped.back()]);
            equipped.pop_back();
        }
        --slot;
    }
    std::reverse(assignments.begin(), assignments.end());
    return assignments;
}

void computeSkillSlots(ChangeMonsterEquipmentsVO& batch, EquipmentSlots& skillSlots, EquipmentSlots& masterySlots) {
    const MonsterVO& monster = *batch.monster;
    std::vector<Ref<MonsterSkillVO>> available;
    std::vector<int> toReview;
    for (const auto& [sku, skill] : monster.skills()) {
        if (std::cmp_greater(skill->minLevel(), monster.shownLevel())) continue;
        available.push_back(skill);
        if (skill->sortIndex() != MonsterSkillVO::NO_SLOT) toReview.push_back(skill->sortIndex());
    }
    MonsterEquipmentVO::sortList(available);

    for (const auto& [slot, skill] : skillAssignments(available)) {
        std::erase(toReview, slot);
        if (skill->sortIndex() == slot) continue;
        skillSlots.insert_or_assign(slot, skill);
        masterySlots.insert_or_assign(slot, skill->mastery());
        skill->setSortIndex(slot);
    }
    for (const auto& skill : batch.skills.removed()) {
        const int old = skill->sortIndex();
        if (old == MonsterSkillVO::NO_SLOT) continue;
        if (!skillSlots.contains(old)) {
            skillSlots.insert_or_assign(old, nullptr);
            masterySlots.insert_or_assign(old, nullptr);
        }
        std::erase(toReview, old);
        skill->setSortIndex(MonsterSkillVO::NO_SLOT);
    }
    for (const int slot : toReview) {
        if (skillSlots.contains(slot)) continue;
        skillSlots.insert_or_assign(slot, nullptr);
        masterySlots.insert_or_assign(slot, nullptr);
    }
}

/// A mastery of a skill in no slot reaches the server with its skill.
void computeMasterySlots(ChangeMonsterEquipmentsVO& batch, EquipmentSlots& masterySlots) {
    for (const auto& mastery : batch.masterys.removed()) {
        const int slot = mastery->sortIndex();
        if (slot != MonsterSkillVO::NO_SLOT && !masterySlots.contains(slot))
            masterySlots.insert_or_assign(slot, nullptr);
    }
    for (const auto& mastery : batch.masterys.added()) {
        const int slot = mastery->sortIndex();
        if (slot == MonsterSkillVO::NO_SLOT) continue;
        const auto entry = masterySlots.find(slot);
        if (entry == masterySlots.end() || !entry->second) masterySlots.insert_or_assign(slot, mastery);
    }
}

}  // namespace

void ChangeMonsterEquipmentCommand::execute(MonsterEquipmentVO* equipment) {
    auto& monsters = proxy<MonsterProxy>();
    MonsterVO* owner = equipment->parent;
    if (!owner) throw std::logic_error("Equipment " + equipment->sku + " belongs to no monster.");
    if (monsters.changeEquipment && monsters.changeEquipment->monsterId() != owner->id()) sendRequest();
    if (!monsters.changeEquipment) monsters.changeEquipment = make<ChangeMonsterEquipmentsVO>(*owner);
}

void ChangeMonsterEquipmentCommand::sendRequestIfNeeded(const Touched& equipments) {
    const bool held =
        std::ranges::all_of(equipments, [](const auto& piece) { return !piece || piece->hinderEquipRequest; });
    if (!held) sendRequest();
}

void ChangeMonsterEquipmentCommand::sendRequest() {
    sendEquipmentChange(*this);
}

void sendEquipmentChange(const mvc::Actor& sender) {
    auto& monsters = sender.proxy<MonsterProxy>();
    const Ref<ChangeMonsterEquipmentsVO> batch = monsters.changeEquipment;
    if (!batch) return;
    monsters.changeEquipment = nullptr;
    if (!batch->hasChanges()) return;

    EquipmentSlots skillSlots;
    EquipmentSlots masterySlots;
    EquipmentSlots itemSlots;
    EquipmentSlots talentSlots;
    if (batch->skills.hasChanges()) computeSkillSlots(*batch, skillSlots, masterySlots);
    if (batch->masterys.hasChanges()) computeMasterySlots(*batch, masterySlots);
    if (batch->items.hasChanges()) {
        for (const auto& item : batch->items.removed()) itemSlots.insert_or_assign(item->sortIndex(), nullptr);
        for (const auto& item : batch->items.added()) itemSlots.insert_or_assign(item->sortIndex(), item);
    }
    if (batch->talents.hasChanges()) {
        if (!batch->talents.removed().empty()) talentSlots.insert_or_assign(TALENT_SLOT, nullptr);
        for (const auto& talent : batch->talents.added()) talentSlots.insert_or_assign(TALENT_SLOT, talent);
    }
    monsters.changeMonsterEquipment(batch->monsterId(), skillSlots, masterySlots, itemSlots, talentSlots);
}

void EquipMonsterEquipmentCommand::execute(MonsterEquipmentVO* equipment) {
    ChangeMonsterEquipmentCommand::execute(equipment);
    ChangeMonsterEquipmentsVO& batch = *proxy<MonsterProxy>().changeEquipment;
    MonsterVO& monster = *batch.monster;
    Touched touched{equipment};

    if (auto* skill = dynamic_cast<MonsterSkillVO*>(equipment)) {
        batch.skills.add(*skill);
        if (MonsterMasteryVO* mastery = skill->mastery()) {
            touched.push_back(mastery);
            batch.masterys.add(*mastery);
        }
    } else if (auto* mastery = dynamic_cast<MonsterMasteryVO*>(equipment)) {
        MonsterCombatActiveMasteriesEquipmentVO* holder = mastery->holder;
        if (holder) {
            touched.push_back(holder);
            if (MonsterMasteryVO* chosen = holder->mastery()) {
                touched.push_back(chosen);
                batch.masterys.remove(*chosen);
            }
        }
        batch.masterys.add(*mastery);
        if (holder) holder->setMasterySku(mastery->sku);
    } else if (auto* item = dynamic_cast<MonsterItemVO*>(equipment)) {
        for (const auto& [sku, other] : monster.items()) {
            if (sku == item->sku || other->sortIndex() != item->sortIndex() || !other->equipped()) continue;
            touched.push_back(other);
            batch.items.remove(*other);
        }
        batch.items.add(*item);
    } else if (auto* talent = dynamic_cast<MonsterTalentVO*>(equipment)) {
        for (const auto& [sku, other] : monster.talents()) {
            if (sku == talent->sku || !other->equipped()) continue;
            touched.push_back(other);
            batch.talents.remove(*other);
        }
        batch.talents.add(*talent);
    }
    takeOutOfHint(monster, equipment->sku);
    sendRequestIfNeeded(touched);
}

void EquipMonsterEquipmentCommand::takeOutOfHint(MonsterVO& monster, const std::string& sku) {
    if (!monster.equipmentHint()) return;
    std::vector<std::string> hinted = text::split(monster.equipmentHintData, "|");
    if (!lists::removeFirst(hinted, sku)) return;
    monster.equipmentHintData = text::join(hinted, "|");
    if (!hinted.empty())
        return sendKernel(KernelNotifications::UPDATE_ACTIVE_HINT, {monster.sku(), monster.equipmentHintData});
    sendKernel(KernelNotifications::REMOVE_ACTIVE_HINT, monster.sku());
    monster.setEquipmentHint(false);
}

void UnequipMonsterEquipmentCommand::execute(MonsterEquipmentVO* equipment) {
    ChangeMonsterEquipmentCommand::execute(equipment);
    ChangeMonsterEquipmentsVO& batch = *proxy<MonsterProxy>().changeEquipment;
    Touched touched{equipment};

    if (auto* skill = dynamic_cast<MonsterSkillVO*>(equipment)) {
        batch.skills.remove(*skill);
        // The skill keeps its choice, which comes back with it.
        if (MonsterMasteryVO* mastery = skill->mastery()) {
            touched.push_back(mastery);
            batch.masterys.remove(*mastery);
        }
    } else if (auto* mastery = dynamic_cast<MonsterMasteryVO*>(equipment)) {
        MonsterCombatActiveMasteriesEquipmentVO* holder = mastery->holder;
        if (holder) touched.push_back(holder);
        batch.masterys.remove(*mastery);
        if (holder && holder->masterySku() == mastery->sku) holder->setMasterySku({});
    } else if (auto* item = dynamic_cast<MonsterItemVO*>(equipment)) {
        batch.items.remove(*item);
    } else if (auto* talent = dynamic_cast<MonsterTalentVO*>(equipment)) {
        batch.talents.remove(*talent);
    }
    sendRequestIfNeeded(touched);
}

void ForceChangeMonsterEquipmentCommand::execute() {
    sendEquipmentChange(*this);
}

}  // namespace net

/*
 * Puts equipment on a monster or takes it off, and gathers the changes in a batch that
 * MonsterProxy holds. Both commands first fetch the batch of the piece's owner, then change its
 * lists by the kind of piece while noting each piece involved, and last let those pieces decide
 * whether the batch is sent now. The forced command sends it without asking them.
 */
#include "net/controller/monsters/EquipmentCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/equipment/ChangeMonsterEquipmentsVO.h"
#include "net/model/monsters/MonsterProxy.h"

namespace net {

using namespace kernel;

namespace {

using Touched = std::vector<Ref<MonsterEquipmentVO>>;

}  // namespace

ChangeMonsterEquipmentsVO& ChangeMonsterEquipmentCommand::hold(MonsterEquipmentVO& equipment) {
    MonsterVO* owner = equipment.parent;
    // A batch belongs to one monster, so a piece without an owner has nowhere to go.
    if (!owner) throw std::logic_error("Equipment " + equipment.sku + " belongs to no monster.");
    return proxy<MonsterProxy>().holdEquipmentChange(*owner);
}

void ChangeMonsterEquipmentCommand::sendRequestIfNeeded(const Touched& equipments) {
    // Null entries count as holding back. One piece without the flag is enough to send the whole
    // batch: a flagged skill with an unflagged mastery goes out at once.
    const bool held =
        std::ranges::all_of(equipments, [](const auto& piece) { return !piece || piece->hinderEquipRequest; });
    if (!held) proxy<MonsterProxy>().sendHeldEquipmentChange();
}

void EquipMonsterEquipmentCommand::execute(MonsterEquipmentVO* equipment) {
    ChangeMonsterEquipmentsVO& batch = hold(*equipment);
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
            // The holder's present choice is read and removed before `setMasterySku` replaces it.
            // Removing before adding also matters when the chosen mastery is equipped again: it
            // ends up added, not removed.
            if (MonsterMasteryVO* chosen = holder->mastery()) {
                touched.push_back(chosen);
                batch.masterys.remove(*chosen);
            }
        }
        batch.masterys.add(*mastery);
        if (holder) holder->setMasterySku(mastery->sku);
    } else if (auto* item = dynamic_cast<MonsterItemVO*>(equipment)) {
        for (const auto& [sku, other] : monster.items()) {
            // Items compete only within the same sort index: an item with index 1 displaces
            // another equipped one with index 1 and leaves index 2 alone.
            if (sku == item->sku || other->sortIndex() != item->sortIndex() || !other->equipped()) continue;
            touched.push_back(other);
            batch.items.remove(*other);
        }
        batch.items.add(*item);
    } else if (auto* talent = dynamic_cast<MonsterTalentVO*>(equipment)) {
        for (const auto& [sku, other] : monster.talents()) {
            // Talents have no such slots, so every other equipped talent makes way.
            if (sku == talent->sku || !other->equipped()) continue;
            touched.push_back(other);
            batch.talents.remove(*other);
        }
        batch.talents.add(*talent);
    }
    takeOutOfHint(monster, equipment->sku);
    sendRequestIfNeeded(touched);
}

// Strikes an equipped piece off the monster's hint, a list of skus joined by "|". Equipping "b"
// turns "a|b|c" into "a|c" and sends an update; striking off the last sku removes the hint and
// clears its flag. A sku that is not in the list changes nothing.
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
    ChangeMonsterEquipmentsVO& batch = hold(*equipment);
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
        // Cleared only if the holder still names this mastery, so that another choice is kept.
        if (holder && holder->masterySku() == mastery->sku) holder->setMasterySku({});
    } else if (auto* item = dynamic_cast<MonsterItemVO*>(equipment)) {
        batch.items.remove(*item);
    } else if (auto* talent = dynamic_cast<MonsterTalentVO*>(equipment)) {
        batch.talents.remove(*talent);
    }
    sendRequestIfNeeded(touched);
}

void ForceChangeMonsterEquipmentCommand::execute() {
    proxy<MonsterProxy>().sendHeldEquipmentChange();
}

}  // namespace net

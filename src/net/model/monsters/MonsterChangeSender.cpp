#include "net/model/monsters/MonsterChangeSender.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/monsters/MonsterRecords.h"
#include "net/model/monsters/monsterJobs.h"
#include "net/model/services/MonsterServicesProxy.h"
#include "net/utils/MonsterUtils.h"

namespace net {

using namespace kernel;

namespace {

domain::EquipmentSlot slotOf(domain::EquipmentSlot::EquipmentSlotType type, int index,
                             const MonsterEquipmentVO* filling, std::string_view kind) {
    domain::EquipmentSlot slot;
    slot.set_type(type);
    slot.set_index(static_cast<std::uint32_t>(index));
    if (filling && filling->kind() == kind) slot.set_value(filling->sku);
    return slot;
}

}  // namespace

MonsterChangeSender::MonsterChangeSender(mvc::Actor& actor, MonsterRecords& records)
    : actor_(&actor), records_(&records) {}

void MonsterChangeSender::changeMonsterEquipment(const std::string& monsterId, const EquipmentSlots& skillSlots,
                                                 const EquipmentSlots& masterySlots, const EquipmentSlots& itemSlots,
                                                 const EquipmentSlots& talentSlots) {
    const Ref<MonsterVO> monster = records_->get(monsterId);
    if (monster) monster->setEquipInProgress(true);
    skillEquipped_.set(monsterId, false);

    using Type = domain::EquipmentSlot;
    std::vector<domain::EquipmentSlot> slots;
    bool skills = false;
    bool masteries = false;
    bool items = false;
    bool talents = false;
    for (const auto& [index, skill] : skillSlots) {
        slots.push_back(slotOf(Type::SKILL, index, skill, "skill"));
        if (slots.back().has_value()) skillEquipped_.set(monsterId, skills = true);
    }
    for (const auto& [index, mastery] : masterySlots) {
        slots.push_back(slotOf(Type::MASTERY, index, mastery, "mastery"));
        masteries = masteries || slots.back().has_value();
    }
    for (const auto& [index, item] : itemSlots) {
        slots.push_back(slotOf(Type::ITEM, index, item, "item"));
        items = items || slots.back().has_value();
    }
    for (const auto& [index, talent] : talentSlots) {
        slots.push_back(slotOf(Type::TALENT, index, talent, "talent"));
        talents = talents || slots.back().has_value();
    }

    auto* service = actor().findProxy<MonsterServicesProxy>();
    if (!service) return;
    const std::string sku = monster ? monster->sku() : std::string();
    const auto onComplete = [monster, sku, skills, masteries, items, talents](const domain::ResultResponse& reply) {
        if (reply.has_result() && reply.result() == domain::ResultResponse::SUCCESS) {
            runtime::Json& parameters = Dudiz::params(sku);
            if (items) parameters.set("itemsChanged", true);
            if (skills) parameters.set("skillsChanged", true);
            if (masteries) parameters.set("masteriesChanged", true);
            if (talents) parameters.set("talentsChanged", true);
        }
        if (monster) monster->setEquipInProgress(false);
    };
    service->changeMonsterEquipment(monsterId, slots, bind(&actor(), onComplete));
}

void MonsterChangeSender::changeTeam(MonsterTeamVO& offenseTeam, const Ids& offenseIds, MonsterTeamVO& defenseTeam,
                                     const Ids& defenseIds) {
    emptyTeam(offenseTeam);
    emptyTeam(defenseTeam);
    fillTeam(offenseTeam, offenseIds);
    fillTeam(defenseTeam, defenseIds);
    if (auto* service = actor().findProxy<MonsterServicesProxy>()) service->changeTeam(offenseIds, defenseIds);
}

void MonsterChangeSender::emptyTeam(MonsterTeamVO& team) {
    for (const auto& slot : team.slots) {
        if (slot->monsterID.empty()) continue;
        if (MonsterVO* monster = records_->get(slot->monsterID)) monster->removeFromTeam(team.teamType);
        slot->monsterID.clear();
    }
}

void MonsterChangeSender::fillTeam(MonsterTeamVO& team, const Ids& ids) {
    for (std::size_t i = 0; i < team.slots.size() && i < ids.size(); ++i) {
        if (ids[i].empty()) continue;
        team.slots[i]->monsterID = ids[i];
        if (MonsterVO* monster = records_->get(ids[i])) monster->addToTeam(team.teamType);
    }
}

void MonsterChangeSender::healInstantly(MonsterVO& monster) {
    auto* service = actor().findProxy<MonsterServicesProxy>();
    if (!service) return;
    UserVO& user = player(actor());
    const double hpBefore = monster.HP();
    const int freeBefore = user.getBalance(CurrencyE::FREE).amount();
    const int premiumBefore = user.getBalance(CurrencyE::PREMIUM).amount();
    const Ref<MonsterVO> held = &monster;
    const auto onHealed = [this, held, hpBefore, freeBefore, premiumBefore] {
        SoundManager::instance().playFX("monster_heal", SoundManager::GUI_GROUP);
        MonsterUtils::healFully(*held);
        Dudiz::params(held->sku()).set("healed", true);
        const int freeNow = player(actor()).getBalance(CurrencyE::FREE).amount();
        const int premiumNow = player(actor()).getBalance(CurrencyE::PREMIUM).amount();
        // The event's item fields belong to the heals of items in a fight, and stay out of this one.
        runtime::Json& heal = Dudiz::params(Dudiz::MONSTER_HEAL, true);
        heal.set("monsterSku", held->sku());
        heal.set("monsterLevel", held->level());
        heal.set("hpReceived", held->HP() - hpBefore);
        heal.set("hpTotal", held->HP());
        heal.set("hpMax", held->MAXHP());
        heal.set("freeSpent", freeBefore - freeNow);
        heal.set("freeLeft", freeNow);
        heal.set("premiumSpent", premiumBefore - premiumNow);
        heal.set("premiumLeft", premiumNow);
        Dudiz::hook().commitImpl(Dudiz::MONSTER_HEAL, heal);
    };
    service->healInstantly(monster, monster.healthRegeneration().timeToMax(), bind(&actor(), onHealed));
}

}  // namespace net

#include "net/model/monsters/OwnedRecordLoader.h"

#include "domain/proto/inventory.pb.h"
#include "domain/proto/person.pb.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/EquipmentConfigurator.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/utils/MonsterUtils.h"

namespace net {

using namespace kernel;

namespace {

const std::vector<EquipmentConfigurator::Step> OWNED_STEPS = {
    &EquipmentConfigurator::loadMonsterEquipmentInventories, &EquipmentConfigurator::applyMonsterEquipmentInformation,
    &EquipmentConfigurator::applyConfigItems, &EquipmentConfigurator::applyConfigSkills,
    &EquipmentConfigurator::applyConfigTalents};

void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (!lists::contains(list, value)) list.push_back(value);
}

}  // namespace

// The player's monsters

void OwnedRecordLoader::requestUserMonsters(ComplexityE complexity, const std::optional<Ids>& ids,
                                            const Callback<MonsterList>& callback) {
    MonsterProxy& proxy = owner();
    DebugUtils::addTimeLog("requestUserMonsters", &proxy);
    Ids loadIds;
    Ids skus;
    MonsterList immediate;
    for (const auto& [id, owned] : proxy.inventory().monsters()) {
        if (ids && !lists::contains(*ids, id)) continue;
        MonsterVO* cached = proxy.getMonster(id);
        if (MonsterProxy::below(cached, complexity)) {
            loadIds.push_back(id);
            addOnce(skus, owned->sku());
        } else {
            immediate.push_back(cached);
        }
    }
    const auto answer = [this, callback](const MonsterList& monsters) {
        DebugUtils::addTimeLog("requestUserMonsters done", &owner());
        owner().deliver(KernelNotifications::RESPONSE_USER_MONSTERS, monsters, callback);
    };
    if (loadIds.empty()) return answer(immediate);

    proxy.config().loadMonsters(skus, bind(&proxy, [this, complexity, loadIds, ids, answer] {
                                    MonsterProxy& proxy = owner();
                                    for (const auto& id : loadIds) {
                                        if (proxy.hasMonster(id)) continue;
                                        Ref<MonsterVO> owned = proxy.inventory().monsters().get(id);
                                        if (!owned) continue;
                                        MonsterUtils::configureMonster(*owned, proxy.config().getMonster(owned->sku()),
                                                                       proxy.userSide());
                                        proxy.inventory().calculateTrainingProgress(*owned);
                                        MonsterUtils::calculateAttributeFactors(*owned);
                                        proxy.setRecord(id, owned);
                                    }
                                    const auto finish = [this, ids, answer] { answer(ownMonsters(ids)); };
                                    if (complexity < ComplexityE::HIGH) return finish();
                                    proxy.equipment().run(OWNED_STEPS, loadIds, bind(&proxy, finish));
                                }));
}

MonsterList OwnedRecordLoader::ownMonsters(const std::optional<Ids>& ids) const {
    MonsterList monsters;
    for (const auto& [id, owned] : owner().inventory().monsters()) {
        if (!ids || lists::contains(*ids, id)) monsters.push_back(owned);
    }
    return monsters;
}

// Other players' monsters

void OwnedRecordLoader::requestPvpMonster(const MonsterTeamVO& team, const PersonVO& person, ComplexityE complexity,
                                          const Callback<MonsterMap>& callback) {
    MonsterProxy& proxy = owner();
    Ids skus;
    MonsterMap result;
    const Ids members = team.allIds();
    for (const auto& id : members) {
        MonsterVO* monster = proxy.getMonster(id);
        if (!monster) throw std::logic_error("The monster " + id + " of another player has not been entered.");
        if (MonsterProxy::below(monster, complexity)) addOnce(skus, monster->sku());
        result.set(id, monster);
    }
    if (skus.empty() || complexity == ComplexityE::LOW) {
        return proxy.deliver(KernelNotifications::RESPONSE_PVP_MONSTERS, result, callback);
    }
    const UserSideE side = person.side();
    proxy.config().loadMonsters(skus, bind(&proxy, [this, members, side, complexity, result, callback] {
                                    MonsterProxy& proxy = owner();
                                    for (const auto& id : members) {
                                        // Records forgotten during the load (the proxy has ended) are left as they
                                        // are.
                                        MonsterVO* monster = proxy.getMonster(id);
                                        if (!monster || monster->complexity() >= ComplexityE::MEDIUM) continue;
                                        MonsterUtils::resetEquipment(*monster);
                                        MonsterUtils::configureMonster(*monster,
                                                                       proxy.config().getMonster(monster->sku()), side);
                                        proxy.inventory().calculateTrainingProgress(*monster);
                                    }
                                    const auto finish = [this, result, callback] {
                                        owner().deliver(KernelNotifications::RESPONSE_PVP_MONSTERS, result, callback);
                                    };
                                    if (complexity < ComplexityE::HIGH) return finish();
                                    proxy.equipment().run(OWNED_STEPS, members, bind(&proxy, finish));
                                }));
}

MonsterList OwnedRecordLoader::addPvpMonsters(const std::vector<domain::Monster>& monsters) {
    MonsterList records;
    for (const auto& dto : monsters) {
        if (MonsterVO* known = owner().getMonster(dto.id())) {
            MonsterUtils::applyDTOMonsterToVOMonster(dto, *known);
            records.push_back(known);
            continue;
        }
        auto created = MonsterUtils::getMonsterVOFromDTO(dto, OwnershipE::OTHER);
        owner().setRecord(dto.id(), created);
        records.push_back(created);
    }
    return records;
}

void OwnedRecordLoader::createCombatMessageMonsters(const domain::Team& team, const PersonVO& person,
                                                    OwnershipE ownership, const Callback<MonsterList>& onComplete) {
    Ids skus;
    for (const auto& slot : team.slots()) skus.push_back(text::split(slot, "_").back());
    if (skus.empty()) return onComplete({});
    const UserSideE side = person.side();
    owner().config().loadMonsters(skus, bind(&owner(), [this, skus, side, ownership, onComplete] {
                                      MonsterList records;
                                      for (const auto& sku : skus) {
                                          auto monster = make<MonsterVO>(sku, sku, ownership);
                                          MonsterUtils::configureMonster(*monster, owner().config().getMonster(sku),
                                                                         side);
                                          owner().inventory().calculateTrainingProgress(*monster);
                                          records.push_back(monster);
                                      }
                                      onComplete(records);
                                  }));
}

// A wild record that becomes the player's

void OwnedRecordLoader::segmentMonster(const domain::Monster& dto, OwnershipE ownership,
                                       const Callback<MonsterVO*>& onComplete) {
    MonsterProxy& proxy = owner();
    const Ref<MonsterVO> free = proxy.getMonster(dto.sku());
    if (proxy.getMonster(dto.id()) || !free || free->id() == dto.id()) return onComplete(nullptr);

    const ComplexityE stage = free->complexity();
    proxy.deleteMonster(dto.sku());
    const auto becomeTheNewMonster = [this, free, copy = dto, ownership, stage, onComplete] {
        free->reduce();
        free->setId(copy.id());
        free->ownership = ownership;
        owner().setRecord(copy.id(), free);
        MonsterUtils::applyDTOMonsterToVOMonster(copy, *free);
        // A monster whose file was never loaded gets its configuration once the file is there.
        owner().config().loadMonsters(
            {copy.sku()}, bind(&owner(), [this, free, copy, stage, onComplete] {
                MonsterProxy& proxy = owner();
                MonsterUtils::configureMonster(*free, proxy.config().getMonster(copy.sku()), proxy.userSide());
                if (stage < ComplexityE::HIGH) return onComplete(free.get());
                proxy.equipment().run(OWNED_STEPS, {copy.id()},
                                      bind(&proxy, [free, onComplete] { onComplete(free.get()); }));
            }));
    };
    proxy.requestFreeMonsters(stage, {dto.sku()}, bind(&proxy, becomeTheNewMonster));
}

}  // namespace net

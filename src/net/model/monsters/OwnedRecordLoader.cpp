/*
 * Turns owned monsters into configured records in two stages: the files of their skus are loaded
 * and applied, then, for HIGH, the equipment steps run. The player's monsters come from the
 * inventory and share their objects with the records, while other players' monsters must be
 * entered from server data before they are requested. Records for past fights go through the first
 * stage alone and are not entered. A segmented monster reuses the object of a wild record, after a
 * fresh wild one has been requested for its sku.
 */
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
#include "net/model/monsters/MonsterRecords.h"
#include "net/model/monsters/WildRecordLoader.h"
#include "net/model/monsters/monsterJobs.h"
#include "net/utils/MonsterUtils.h"

namespace net {

using namespace kernel;

namespace {

// The path from MEDIUM to HIGH for every owned record. The inventories are loaded first, because
// the later steps apply what they hold.
const std::vector<EquipmentConfigurator::Step> OWNED_STEPS = {
    &EquipmentConfigurator::loadMonsterEquipmentInventories, &EquipmentConfigurator::applyMonsterEquipmentInformation,
    &EquipmentConfigurator::applyConfigItems, &EquipmentConfigurator::applyConfigSkills,
    &EquipmentConfigurator::applyConfigTalents};

// Keeps the order of first appearance. Several monsters can share a sku, whose file is then asked
// for once.
void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (!lists::contains(list, value)) list.push_back(value);
}

}  // namespace

OwnedRecordLoader::OwnedRecordLoader(mvc::Actor& actor, MonsterRecords& records, EquipmentConfigurator& equipment,
                                     WildRecordLoader& wild)
    : actor_(&actor), records_(&records), equipment_(&equipment), wild_(&wild) {}

MonsterConfigLoaderProxy& OwnedRecordLoader::config() const {
    return actor().proxy<MonsterConfigLoaderProxy>();
}

InventoryProxy& OwnedRecordLoader::inventory() const {
    return actor().proxy<InventoryProxy>();
}

// The player's monsters

void OwnedRecordLoader::requestUserMonsters(ComplexityE complexity, const std::optional<Ids>& ids,
                                            const Callback<MonsterList>& callback) {
    DebugUtils::addTimeLog("requestUserMonsters", &actor());
    Ids loadIds;
    Ids skus;
    MonsterList immediate;
    for (const auto& [id, owned] : inventory().monsters()) {
        // Ids that the inventory does not hold are left out of the answer without an error.
        if (ids && !lists::contains(*ids, id)) continue;
        MonsterVO* cached = records_->get(id);
        // A monster without a record counts as below LOW as well, so even a LOW request loads its
        // file and configures it.
        if (MonsterRecords::below(cached, complexity)) {
            loadIds.push_back(id);
            addOnce(skus, owned->sku());
        } else {
            immediate.push_back(cached);
        }
    }
    const auto reply = [this, callback](const MonsterList& monsters) {
        DebugUtils::addTimeLog("requestUserMonsters done", &actor());
        answer(actor(), KernelNotifications::RESPONSE_USER_MONSTERS, monsters, callback);
    };
    // With nothing to load, the answer comes before this call returns.
    if (loadIds.empty()) return reply(immediate);

    config().loadMonsters(skus, bind(&actor(), [this, complexity, loadIds, ids, reply] {
                              for (const auto& id : loadIds) {
                                  // A record can be here already because it lacked just its
                                  // equipment, or because another request entered it during the
                                  // load. It is not configured again, but the equipment steps
                                  // below still cover its id.
                                  if (records_->contains(id)) continue;
                                  Ref<MonsterVO> owned = inventory().monsters().get(id);
                                  // The monster may have left the inventory while the files were
                                  // loading.
                                  if (!owned) continue;
                                  MonsterUtils::configureMonster(*owned, config().getMonster(owned->sku()),
                                                                 playerSide(actor()));
                                  inventory().calculateTrainingProgress(*owned);
                                  MonsterUtils::calculateAttributeFactors(*owned);
                                  records_->set(id, owned);
                              }
                              // The answer is gathered anew from the inventory, so it joins the
                              // monsters that were ready with those just loaded, in inventory
                              // order.
                              const auto finish = [this, ids, reply] { reply(ownMonsters(ids)); };
                              if (complexity < ComplexityE::HIGH) return finish();
                              equipment_->run(OWNED_STEPS, loadIds, bind(&actor(), finish));
                          }));
}

// Walks the inventory and not `ids`, so the order of the ids and any repeats among them have no
// effect on the result.
MonsterList OwnedRecordLoader::ownMonsters(const std::optional<Ids>& ids) const {
    MonsterList monsters;
    for (const auto& [id, owned] : inventory().monsters()) {
        if (!ids || lists::contains(*ids, id)) monsters.push_back(owned);
    }
    return monsters;
}

// Other players' monsters

void OwnedRecordLoader::requestPvpMonster(const MonsterTeamVO& team, const PersonVO& person, ComplexityE complexity,
                                          const Callback<MonsterMap>& callback) {
    Ids skus;
    MonsterMap result;
    const Ids members = team.allIds();
    for (const auto& id : members) {
        MonsterVO* monster = records_->get(id);
        // Unlike the player's monsters, these have no inventory to be taken from, so
        // `addPvpMonsters` must have run for the whole team.
        if (!monster) throw std::logic_error("The monster " + id + " of another player has not been entered.");
        if (MonsterRecords::below(monster, complexity)) addOnce(skus, monster->sku());
        // The map takes every member, including those that need no load, and is what the callback
        // receives later.
        result.set(id, monster);
    }
    if (skus.empty() || complexity == ComplexityE::LOW) {
        return answer(actor(), KernelNotifications::RESPONSE_PVP_MONSTERS, result, callback);
    }
    // Read now, so that the load does not depend on `person` still existing when it completes.
    const UserSideE side = person.side();
    config().loadMonsters(skus, bind(&actor(), [this, members, side, complexity, result, callback] {
                              for (const auto& id : members) {
                                  // Records forgotten during the load (the proxy has ended) are left as they
                                  // are.
                                  MonsterVO* monster = records_->get(id);
                                  // A member at MEDIUM or above keeps its configuration and its
                                  // equipment; the reset below is for records that get their file
                                  // now.
                                  if (!monster || monster->complexity() >= ComplexityE::MEDIUM) continue;
                                  MonsterUtils::resetEquipment(*monster);
                                  MonsterUtils::configureMonster(*monster, config().getMonster(monster->sku()), side);
                                  inventory().calculateTrainingProgress(*monster);
                              }
                              const auto finish = [this, result, callback] {
                                  answer(actor(), KernelNotifications::RESPONSE_PVP_MONSTERS, result, callback);
                              };
                              if (complexity < ComplexityE::HIGH) return finish();
                              // The steps run for all members, even if just one of them was below
                              // HIGH.
                              equipment_->run(OWNED_STEPS, members, bind(&actor(), finish));
                          }));
}

// Updates a known record in place, so whoever holds it sees the new data. The result follows the
// order of the input, and an id that occurs twice yields the same record twice.
MonsterList OwnedRecordLoader::addPvpMonsters(const std::vector<domain::Monster>& monsters) {
    MonsterList records;
    for (const auto& dto : monsters) {
        if (MonsterVO* known = records_->get(dto.id())) {
            MonsterUtils::applyDTOMonsterToVOMonster(dto, *known);
            records.push_back(known);
            continue;
        }
        auto created = MonsterUtils::getMonsterVOFromDTO(dto, OwnershipE::OTHER);
        records_->set(dto.id(), created);
        records.push_back(created);
    }
    return records;
}

void OwnedRecordLoader::createCombatMessageMonsters(const domain::Team& team, const PersonVO& person,
                                                    OwnershipE ownership, const Callback<MonsterList>& onComplete) {
    Ids skus;
    // The sku is the part of the slot after its last underscore: "a_b_c" gives "c". Repeated skus
    // are kept, since each slot gets a monster of its own.
    for (const auto& slot : team.slots()) skus.push_back(text::split(slot, "_").back());
    if (skus.empty()) return onComplete({});
    const UserSideE side = person.side();
    config().loadMonsters(skus, bind(&actor(), [this, skus, side, ownership, onComplete] {
                              MonsterList records;
                              for (const auto& sku : skus) {
                                  // The sku also serves as the id. That cannot clash with the wild
                                  // record, because these monsters are never put into the records.
                                  auto monster = make<MonsterVO>(sku, sku, ownership);
                                  MonsterUtils::configureMonster(*monster, config().getMonster(sku), side);
                                  inventory().calculateTrainingProgress(*monster);
                                  records.push_back(monster);
                              }
                              onComplete(records);
                          }));
}

// A wild record that becomes the player's

void OwnedRecordLoader::segmentMonster(const domain::Monster& dto, OwnershipE ownership,
                                       const Callback<MonsterVO*>& onComplete) {
    const Ref<MonsterVO> free = records_->get(dto.sku());
    // Refuses if the new monster already has a record or if there is no wild record to take over.
    if (records_->get(dto.id()) || !free || free->id() == dto.id()) return onComplete(nullptr);

    // Remembered before the record is reduced, because it decides how far both the fresh wild
    // record and the new monster are raised.
    const ComplexityE stage = free->complexity();
    // The old record has to leave its sku first, or the request at the end would find it and make
    // no fresh one. `free` keeps it alive meanwhile.
    records_->erase(dto.sku());
    // The server data is copied, since the caller's `dto` may be gone when the loads complete.
    const auto becomeTheNewMonster = [this, free, copy = dto, ownership, stage, onComplete] {
        free->reduce();
        free->setId(copy.id());
        free->ownership = ownership;
        // The record is entered under its new id before the equipment steps, which are given just
        // that id.
        records_->set(copy.id(), free);
        MonsterUtils::applyDTOMonsterToVOMonster(copy, *free);
        // A monster whose file was never loaded gets its configuration once the file is there.
        config().loadMonsters({copy.sku()}, bind(&actor(), [this, free, copy, stage, onComplete] {
                                  MonsterUtils::configureMonster(*free, config().getMonster(copy.sku()),
                                                                 playerSide(actor()));
                                  if (stage < ComplexityE::HIGH) return onComplete(free.get());
                                  equipment_->run(OWNED_STEPS, {copy.id()},
                                                  bind(&actor(), [free, onComplete] { onComplete(free.get()); }));
                              }));
    };
    // The takeover waits for this request, so the fresh wild record is raised to the old one's
    // complexity before the old one changes its id.
    wild_->requestFreeMonsters(stage, {dto.sku()}, bind(&actor(), becomeTheNewMonster), true);
}

}  // namespace net

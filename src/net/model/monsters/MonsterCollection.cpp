/*
 * Loads the monster overview, brings the wild records into line with it, then requests the
 * player's monsters and sends the merged list. The steps are nested callbacks because each needs
 * the records that the one before has entered. Wild records are found by their sku, which also
 * lets an owned monster look up the record of its kind.
 */
#include "net/model/monsters/MonsterCollection.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterRecords.h"
#include "net/model/monsters/OwnedRecordLoader.h"
#include "net/model/monsters/WildRecordLoader.h"
#include "net/model/monsters/monsterJobs.h"

namespace net {

using namespace kernel;

MonsterCollection::MonsterCollection(mvc::Actor& actor, MonsterRecords& records, WildRecordLoader& wild,
                                     OwnedRecordLoader& owned)
    : actor_(&actor), records_(&records), wild_(&wild), owned_(&owned) {}

void MonsterCollection::requestMonsterCollection(bool withFree) {
    actor().proxy<MonsterConfigLoaderProxy>().loadMonsterOverview(bind(&actor(), [this, withFree] {
        const std::vector<runtime::Xml> overview = wild_->visibleOverview();
        // Runs before the missing kinds are entered, so it touches only older records; new ones
        // get the same level and side as they are made.
        if (withFree) resetKnownKinds(overview);
        enterMissingKinds(overview);
        owned_->requestUserMonsters(ComplexityE::LOW, std::nullopt, bind(&actor(), [this, withFree] {
                                        actor().sendKernel(KernelNotifications::RESPONSE_MONSTER_COLLECTION,
                                                           collection(withFree));
                                    }));
    }));
}

void MonsterCollection::resetKnownKinds(const std::vector<runtime::Xml>& overview) {
    for (const runtime::Xml& entry : overview) {
        MonsterVO* known = records_->get(entry.attribute("id"));
        if (!known) continue;
        known->setLevel(1);
        known->setSide(playerSide(actor()));
    }
}

void MonsterCollection::enterMissingKinds(const std::vector<runtime::Xml>& overview) {
    for (const runtime::Xml& entry : overview) {
        const std::string sku = entry.attribute("id");
        // An existing record is left as it is, so its overview data is not applied again.
        if (records_->contains(sku)) continue;
        MonsterVO& monster = records_->wild(sku);
        WildRecordLoader::applyOverviewEntry(monster, entry);
        monster.setLevel(1);
        monster.setSide(playerSide(actor()));
        actor().proxy<InventoryProxy>().calculateTrainingProgress(monster);
    }
}

MonsterList MonsterCollection::collection(bool withFree) {
    MonsterList list;
    for (const auto& [key, monster] : records_->all()) {
        // Records of any ownership other than FREE and USER stay out of the list.
        if (monster->ownership == OwnershipE::FREE) {
            if (withFree && !actor().proxy<InventoryProxy>().ownsMonster(monster->sku())) list.push_back(monster);
        } else if (monster->ownership == OwnershipE::USER) {
            const MonsterVO* free = records_->get(monster->sku());
            // An owned monster without a sorting takes that of its kind: -1 becomes 7 if the free
            // record has 7. Without such a record it stays negative and comes before those with a
            // sorting of 0 or more.
            if (monster->sorting < 0 && free && free->ownership == OwnershipE::FREE && free->sorting >= 0) {
                monster->sorting = free->sorting;
            }
            list.push_back(monster);
        }
    }
    // The stable sort keeps monsters of equal sorting in the order of the records.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->sorting < b->sorting; });
    return list;
}

}  // namespace net

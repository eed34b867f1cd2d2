/*
 * Works across all records of the owning proxy: it assigns sides, sets the low health marks and
 * builds the collection. The collection runs in a fixed order: the overview is loaded, wild
 * records are entered from it, the player's monsters are requested at LOW, and then the sorted
 * list goes out as a message. The wild records must come first, because the player's monsters can
 * take their sorting from them.
 */
#include "net/model/monsters/MonsterSidesAndCollection.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/monsters/WildRecordLoader.h"

namespace net {

using namespace kernel;

void MonsterSidesAndCollection::updateSide(UserSideE newSide) {
    const UserSideE opposite = UserSideE::getOtherSide(newSide);
    for (const auto& [key, monster] : owner().records()) {
        if (monster->ownership == OwnershipE::USER) monster->setSide(newSide);
        if (monster->ownership == OwnershipE::FREE) {
            monster->setSide(opposite);
            // Both sides share the model, which is preloaded once for each.
            owner().sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {MonsterVO::create3dPath(monster->sku()), 1});
            owner().sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {MonsterVO::create3dPath(monster->sku()), 1});
        } else {
            owner().sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {monster->path3D(), 1});
        }
    }
}

// Rewrites the mark of every record, so a call for one group clears the marks of the other. With
// `own` set and a border of 50, the player's monster at 50 is marked, one at 51 is not, and
// another player's at 10 loses its mark.
void MonsterSidesAndCollection::setTutorialLowHpBorder(bool own, double border) {
    for (const auto& [key, monster] : owner().records()) {
        const bool players = monster->ownership == OwnershipE::USER;
        monster->setTutorialLowHp(monster->HP() <= border && own == players);
    }
}

void MonsterSidesAndCollection::requestMonsterCollection(bool withFree) {
    MonsterProxy& proxy = owner();
    proxy.config().loadMonsterOverview(bind(&proxy, [this, withFree] {
        enterOverviewMonsters(withFree);
        owner().requestUserMonsters(ComplexityE::LOW, std::nullopt, bind(&owner(), [this, withFree] {
                                        owner().sendKernel(KernelNotifications::RESPONSE_MONSTER_COLLECTION,
                                                           collection(withFree));
                                    }));
    }));
}

void MonsterSidesAndCollection::enterOverviewMonsters(bool resetKnown) {
    MonsterProxy& proxy = owner();
    for (const runtime::Xml& entry : proxy.wildLoader().visibleOverview()) {
        const std::string sku = entry.attribute("id");
        if (MonsterVO* known = proxy.getMonster(sku)) {
            // Without the wild monsters in the answer, known records keep their level and side.
            if (!resetKnown) continue;
            known->setLevel(1);
            known->setSide(proxy.userSide());
            continue;
        }
        MonsterVO& monster = proxy.freeRecord(sku);
        WildRecordLoader::applyOverviewEntry(monster, entry);
        monster.setLevel(1);
        monster.setSide(proxy.userSide());
        proxy.inventory().calculateTrainingProgress(monster);
    }
}

MonsterList MonsterSidesAndCollection::collection(bool withFree) {
    MonsterProxy& proxy = owner();
    MonsterList list;
    for (const auto& [key, monster] : proxy.records()) {
        if (monster->ownership == OwnershipE::FREE) {
            if (withFree && !proxy.inventory().ownsMonster(monster->sku())) list.push_back(monster);
        } else if (monster->ownership == OwnershipE::USER) {
            // A negative sorting means that the monster has no place yet. It takes that of the
            // wild record of its sku, so -1 becomes 7 if the wild one has 7, and the value stays
            // on the record. This has to precede the sort.
            const MonsterVO* free = proxy.getMonster(monster->sku());
            if (monster->sorting < 0 && free && free->ownership == OwnershipE::FREE && free->sorting >= 0) {
                monster->sorting = free->sorting;
            }
            list.push_back(monster);
        }
    }
    // Stable, so that monsters with equal sorting keep the order of the records.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->sorting < b->sorting; });
    return list;
}

}  // namespace net

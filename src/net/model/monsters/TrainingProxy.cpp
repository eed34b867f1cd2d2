/*
 * Buys a monster's next level through the monster service, reports what it cost, then raises hints
 * for equipment that the new level unlocks. Points and balances are read before the request and
 * again after a successful answer, and the differences are the price in the report. The loader
 * stays requested until the call succeeds or fails. Hints need the monster at HIGH complexity, so
 * a simpler one is requested again first. The training table is separate from this: it is built
 * from the configuration on demand and kept for later requests.
 */
#include "net/model/monsters/TrainingProxy.h"

#include "kernel/analysis/Dudiz.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/services/MonsterServicesProxy.h"
#include "net/model/user/UserProxy.h"

namespace net {

using namespace kernel;

/// The player's balances at one moment.
struct Wallet {
    int free = 0;
    int premium = 0;
};

namespace {

constexpr auto LOADER_HOLDER = "monster-train-service";

/// The unequipped entries that unlock at the monster's level, if the monster still has room for one of them.
template <class Map>
std::vector<std::string> hintedSkus(const MonsterVO& monster, const Map& equipment, int slots) {
    std::vector<std::string> candidates;
    for (const auto& [sku, entry] : equipment) {
        // Only an exact match counts: at shown level 5 an entry with minimum level 5 is a
        // candidate, while 4 or 6 is not.
        if (std::cmp_equal(entry->minLevel(), monster.shownLevel()) && !entry->equipped()) candidates.push_back(sku);
    }
    // Candidates are dropped when the slots are full, since the player could not equip them: with
    // 4 slots and 4 equipped the list is empty.
    if (candidates.empty() || countEquipped(equipment) >= slots) return {};
    return candidates;
}

}  // namespace

void TrainingProxy::requestMonsterLevelingObject(const Callback<MonsterLevelingVO*>& onComplete) {
    // Both the cached and the freshly loaded table go out this way. The return keeps a request
    // with a callback from sending the message as well.
    const auto deliver = [this, onComplete] {
        if (onComplete) return onComplete(leveling_.get());
        sendKernel(KernelNotifications::RESPONSE_MONSTER_LEVELING_OBJECT, leveling_.get());
    };
    // A cached table is delivered before this method returns, so a callback can run inside the
    // caller's own call.
    if (leveling_) return deliver();
    auto& config = proxy<MonsterConfigLoaderProxy>();
    config.loadLevel(bind(this, [this, deliver] {
        leveling_ = make<MonsterLevelingVO>(proxy<MonsterConfigLoaderProxy>().level());
        deliver();
    }));
}

std::uint32_t TrainingProxy::pointsOf(const MonsterVO& monster) const {
    return proxy<InventoryProxy>().trainingPoints().get(monster.sku(), 0);
}

Wallet TrainingProxy::wallet() const {
    UserVO& user = *proxy<UserProxy>().userVO();
    return {user.getBalance(CurrencyE::FREE).amount(), user.getBalance(CurrencyE::PREMIUM).amount()};
}

void TrainingProxy::train(MonsterVO& monster) {
    // The service is looked up before the loader is requested; in the other order, a missing
    // service would leave the loader without its release.
    auto* service = findProxy<MonsterServicesProxy>();
    if (!service) return;
    sendKernel(KernelNotifications::REQUEST_LOADER, LOADER_HOLDER);
    // The answer arrives later, so this handle keeps the monster alive until then. Both snapshots
    // must precede the call, or the spending could not be worked out.
    const Ref<MonsterVO> held = &monster;
    const std::uint32_t pointsBefore = pointsOf(monster);
    const Wallet before = wallet();
    service->train(monster, bind(this, [this, held, pointsBefore, before] { onTrained(*held, pointsBefore, before); }),
                   bind(this, &TrainingProxy::releaseLoader));
}

void TrainingProxy::onTrained(MonsterVO& monster, std::uint32_t pointsBefore, const Wallet& before) {
    SoundManager::instance().playFX("monster_upgrade", SoundManager::GUI_GROUP);
    Dudiz::params(monster.sku()).set("upgraded", true);
    const std::uint32_t pointsAfter = pointsOf(monster);
    const Wallet after = wallet();
    // Spent is before minus after: 120 points before and 80 after give 40 spent and 80 left. The
    // points are unsigned, so the subtraction is widened to 64 bits; a rise from 80 to 120 gives
    // -40 instead of wrapping round.
    Dudiz::hook().commit(Dudiz::MonsterUpgrade{.sku = monster.sku(),
                                               .newLevel = monster.level(),
                                               .trainingPointsSpent = std::int64_t{pointsBefore} - pointsAfter,
                                               .trainingPointsLeft = pointsAfter,
                                               .freeSpent = before.free - after.free,
                                               .freeLeft = after.free,
                                               .premiumSpent = before.premium - after.premium,
                                               .premiumLeft = after.premium});
    releaseLoader();
    sendKernel(KernelNotifications::UPGRADE_MONSTER_SUCCESS, monster.id());

    // A HIGH monster goes straight to the hints; for another, the same method receives the list
    // once the request completes.
    if (monster.complexity() == ComplexityE::HIGH) return raiseEquipmentHints({&monster});
    proxy<MonsterProxy>().requestUserMonsters(ComplexityE::HIGH, std::vector<std::string>{monster.id()},
                                              bind(this, &TrainingProxy::raiseEquipmentHints));
}

void TrainingProxy::releaseLoader() {
    sendKernel(KernelNotifications::RELEASE_LOADER, LOADER_HOLDER);
}

void TrainingProxy::raiseEquipmentHints(const MonsterList& monsters) {
    for (const auto& monster : monsters) {
        std::vector<std::string> taken = hintedSkus(*monster, monster->skills(), MonsterSkillVO::MAX_SLOT_AMOUNT);
        if (!taken.empty()) monster->setEquipmentHint(true);
        const auto talents = hintedSkus(*monster, monster->talents(), MonsterTalentVO::MAX_SLOT_AMOUNT);
        if (!talents.empty()) monster->setEquipmentHint(true);
        if (!monster->equipmentHint()) continue;
        taken.insert(taken.end(), talents.begin(), talents.end());
        // Skills stand before talents: skills a and b with talent c give "a|b|c".
        monster->equipmentHintData = text::join(taken, "|");
        sendKernel(KernelNotifications::ADD_ACTIVE_HINT, {monster->sku(), monster->equipmentHintData});
    }
}

}  // namespace net

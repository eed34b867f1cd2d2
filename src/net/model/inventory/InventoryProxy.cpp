/*
 * Keeps the player's monsters, equipment, functional items, training points and chests in step
 * with the server's replies. Changes arrive as totals, so gains are worked out against the stored
 * state before it is overwritten, and these gains feed the reward animations and the resource
 * reports. The flag `boughtOrUpdated` separates real gains from plain loading, which stores values
 * without reporting them. Equipment and items are fetched through task queues, whose head is
 * finished when the reply has been applied.
 */
#include "net/model/inventory/InventoryProxy.h"

#include <utility>

#include "domain/proto/backpack.pb.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/RewardAnimator.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/monsters/TrainingProxy.h"
#include "net/model/services/CombatServicesProxy.h"
#include "net/model/services/InventoryServicesProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/shop/ShopProxy.h"
#include "net/utils/MonsterUtils.h"
#include "net/utils/monsterAttributes.h"

namespace net {

using namespace kernel;

namespace {

constexpr auto MONSTER_TYPE = "monster";
constexpr auto ITEM_TYPE = "functionalitem";

int rounded(double value) {
    return numbers::toInt32(numbers::round(value));
}

void animate(AnimatedRewardE kind, int amount, ITextureAtlasPresentation* presentation) {
    RewardAnimatorInstance::animate(kind, amount, presentation);
}

/// Equipment that the new level unlocks gets the "new" mark, and the animation when `announce` holds.
void unlockAt(MonsterEquipmentVO& equipment, std::uint32_t level, bool announce) {
    // Only a required level equal to the new one counts, so equipment unlocked earlier keeps its
    // mark as it is. The std::cmp functions compare by value even where one side is signed.
    if (!std::cmp_equal(equipment.minLevel(), level) || equipment.equipped()) return;
    if (announce) RewardAnimatorInstance::unlockEquipment(equipment);
    equipment.setNewUnseen(true);
}

// Masteries are looked at only for skills whose own level lies below the new one, and they get the
// mark without an animation. Skills, talents and items get both.
void flagLevelUp(MonsterVO& monster, std::uint32_t newLevel) {
    for (auto& [sku, skill] : monster.skills()) {
        if (std::cmp_equal(skill->minLevel(), newLevel) && !skill->equipped()) {
            unlockAt(*skill, newLevel, true);
        } else if (std::cmp_less(skill->minLevel(), newLevel)) {
            for (auto& [masterySku, mastery] : skill->masteries) unlockAt(*mastery, newLevel, false);
        }
    }
    for (auto& [sku, talent] : monster.talents()) unlockAt(*talent, newLevel, true);
    for (auto& [sku, item] : monster.items()) unlockAt(*item, newLevel, true);
}

// Has to run before the reply is applied, since it compares the reply with the values the monster
// still holds.
void animateHealth(const domain::Monster& dto, MonsterVO& monster) {
    const bool maxChanges = dto.has_max_health() && dto.max_health() != monster.MAXHP();
    const bool healthChanges = monster.HP() != dto.current_health();
    if (maxChanges && healthChanges) {
        // One animation stands for both changes and shows the smaller gain: a maximum going from
        // 100 to 120 and health from 80 to 120 give min(20, 40) = 20.
        const double gain = numbers::min(dto.max_health() - monster.MAXHP(), dto.current_health() - monster.HP());
        return animate(AnimatedRewardE::MONSTER_HP_MAXHP, rounded(gain), &monster);
    }
    if (maxChanges)
        return animate(AnimatedRewardE::MONSTER_MAXHP, rounded(dto.max_health() - monster.MAXHP()), &monster);
    if (healthChanges) animate(AnimatedRewardE::MONSTER_HP, rounded(dto.current_health() - monster.HP()), &monster);
}

/// An attribute whose server value a reply changes, and what its tile showed before the reply.
struct AttributeChange {
    const MonsterAttribute* kind;
    std::uint32_t shownBefore;
};

std::vector<AttributeChange> attributeChanges(const domain::Monster& dto, const MonsterVO& monster) {
    std::vector<AttributeChange> changes;
    for (const MonsterAttribute& kind : MONSTER_ATTRIBUTES) {
        const MonsterAttributeVO* attribute = (monster.*kind.get)();
        // NaN means that no server value is known yet, so there is nothing to count from. It needs
        // its own test, because NaN differs from every number and would pass the comparison below
        // as a change.
        if (!(dto.*kind.hasModifier)() || !attribute || std::isnan(attribute->calculated)) continue;
        if ((dto.*kind.modifier)() == attribute->calculated) continue;
        changes.push_back({&kind, attribute->shownAmount()});
    }
    return changes;
}

/// Each gain as the tile counts it, from what it showed to what it shows with the reply applied. The rounded difference
/// of the server's values can be one more or one less than that, and the tile would count past its new value or stop
/// short of it.
void animateAttributes(const std::vector<AttributeChange>& changes, MonsterVO& monster) {
    for (const AttributeChange& change : changes) {
        const MonsterAttributeVO& attribute = *(monster.*change.kind->get)();
        // Widened before subtracting, so that a fall from 40 to 35 gives -5 and not a wrapped
        // unsigned number.
        const std::int64_t gain = std::int64_t{attribute.shownAmount()} - change.shownBefore;
        animate(change.kind->reward, static_cast<int>(gain), &monster);
    }
}

}  // namespace

void InventoryProxy::onRemove() {
    monsters_.clear();
    monsterSkus_.clear();
    monsterEquipmentTasks_.clear();
    functionalItems_.clear();
    itemTasks_.clear();
    trainingPoints_.clear();
    killTemporaryChest();
}

void InventoryProxy::setupLevels() {
    proxy<TrainingProxy>().requestMonsterLevelingObject(
        bind(this, [this](MonsterLevelingVO* table) { levels_ = table; }));
}

std::string InventoryProxy::activeHint(const std::string& sku) const {
    auto* store = findProxy<SharedObjectProxy>();
    return store ? store->activeHints().get(sku) : std::string();
}

// Monsters

void InventoryProxy::addMonster(const domain::Monster& monster, bool boughtOrUpdated, const std::string& source) {
    // A known monster is updated in place. An unknown one is converted and celebrated if it was
    // gained, or stored quietly if it belongs to the initial data.
    if (MonsterVO* known = monsters_.get(monster.id())) {
        updateMonster(monster, *known);
    } else if (boughtOrUpdated) {
        Dudiz::hook().commit(Dudiz::Resource{
            .kind = MONSTER_TYPE, .sku = monster.sku(), .amountReceived = 1, .amountTotal = 1, .source = source});
        // The reply is copied into the callback, because the reference may no longer be valid when
        // the conversion ends.
        proxy<MonsterProxy>().segmentMonster(
            monster, OwnershipE::USER,
            bind(this, [this, copy = monster](MonsterVO* converted) { storeMonster(copy, converted); }));
    } else {
        storeMonster(monster, nullptr);
    }
    if (auto* shop = findProxy<ShopProxy>()) shop->updateProductsByInventory(MONSTER_TYPE, monster.sku(), 1);
}

// The order matters: level, health and the shown attributes are read while the monster still has
// its old values, then the reply is applied, and only then can the attribute gains be counted from
// old to new.
void InventoryProxy::updateMonster(const domain::Monster& dto, MonsterVO& monster) {
    const std::uint32_t newLevel = dto.level();
    // Only a rise is celebrated; an equal or lower level skips the animation and the marks.
    if (monster.shownLevel() < newLevel) {
        animate(AnimatedRewardE::MONSTER_LEVEL,
                RewardAnimatorInstance::deltaOf(std::int64_t{newLevel} - monster.shownLevel()), &monster);
        flagLevelUp(monster, newLevel);
    }
    animateHealth(dto, monster);
    const auto changes = attributeChanges(dto, monster);
    MonsterUtils::applyDTOMonsterToVOMonster(dto, monster, activeHint(dto.sku()));
    animateAttributes(changes, monster);
    calculateTrainingProgress(monster);
}

// `converted` is null for monsters that are merely loaded; these are built from the reply and
// appear without an animation.
void InventoryProxy::storeMonster(const domain::Monster& dto, MonsterVO* converted) {
    Ref<MonsterVO> monster = converted;
    const std::string hint = activeHint(dto.sku());
    if (monster) {
        monsters_.set(dto.id(), monster);
        MonsterUtils::applyDTOMonsterToVOMonster(dto, *monster, hint);
        animate(AnimatedRewardE::MONSTER, 1, monster);
    } else {
        monster = MonsterUtils::getMonsterVOFromDTO(dto, OwnershipE::USER, hint);
        monsters_.set(dto.id(), monster);
    }
    calculateTrainingProgress(*monster);
    // Two monsters of the same kind share a sku, which is listed once.
    if (!lists::contains(monsterSkus_, dto.sku())) monsterSkus_.push_back(dto.sku());
    sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {MonsterVO::create3dPath(dto.sku()), 1});
}

void InventoryProxy::loadMonsterEquipment(MonsterVO& monster, const Callback<>& onComplete) {
    // The reference keeps the monster alive until its turn in the queue comes, even if it has left
    // the inventory by then.
    const Ref<MonsterVO> held = &monster;
    monsterEquipmentTasks_.add([this, held] { return fetchEquipment(*held); }, onComplete);
}

// True means that a request is out and its reply will finish the head of the queue; false means
// that there is nothing to wait for.
bool InventoryProxy::fetchEquipment(MonsterVO& monster) {
    // Without the facades, after a logout, nothing more is fetched.
    auto* service = findProxy<InventoryServicesProxy>();
    if (idsWithEquipment_.contains(monster.id()) || !service) return false;
    const Ref<MonsterVO> held = &monster;
    service->loadMonsterEquipment(monster.id(),
                                  bind(this, [this, held](const domain::MonsterEquipmentInventoryResponse& reply) {
                                      applyMonsterEquipmentVOsFromDTO(reply, *held);
                                      // Marked only now, so that a monster counts as equipped with
                                      // data once the reply has really been applied.
                                      idsWithEquipment_.insert(held->id());
                                      monsterEquipmentTasks_.finishHead();
                                  }));
    return true;
}

// Rebuilds the equipment from nothing in three passes: owned items, then what the slots carry,
// then masteries. Each pass relies on the entries made by the one before.
void InventoryProxy::applyMonsterEquipmentVOsFromDTO(const domain::MonsterEquipmentInventoryResponse& reply,
                                                     MonsterVO& monster) {
    using Slot = domain::EquipmentSlot;
    // Equipment whose file is not installed is left out.
    const auto& config = proxy<MonsterConfigLoaderProxy>();
    monster.skills().clear();
    monster.talents().clear();
    monster.items().clear();
    for (const auto& owned : reply.items()) {
        if (!config.hasItem(owned.sku())) continue;
        auto item = make<MonsterItemVO>(owned.sku(), &monster);
        item->setOwned(true);
        monster.items().set(owned.sku(), item);
    }
    for (const Slot& slot : reply.slots()) {
        if (!slot.has_value()) continue;
        const std::string& sku = slot.value();
        // A skill that the monster knows but carries in no slot comes with an index of -1.
        const auto index = static_cast<std::int32_t>(slot.index());
        if (slot.type() == Slot::TALENT && config.hasTalent(sku)) {
            auto talent = make<MonsterTalentVO>(sku, &monster);
            talent->setEquipped(true);
            monster.talents().set(sku, talent);
        } else if (slot.type() == Slot::SKILL && config.hasSkill(sku)) {
            auto skill = make<MonsterSkillVO>(sku, &monster);
            skill->setSortIndex(index);
            skill->setEquipped(index > -1);
            monster.skills().set(sku, skill);
        } else if (slot.type() == Slot::ITEM && config.hasItem(sku)) {
            // The item normally exists from the first pass and is only marked as equipped; one
            // that appears in a slot alone is added as owned.
            Ref<MonsterItemVO> item = monster.items().get(sku);
            if (!item) {
                item = make<MonsterItemVO>(sku, &monster);
                item->setOwned(true);
                monster.items().set(sku, item);
            }
            item->setEquipped(true);
        }
    }
    // Masteries name their skill by slot index, and the reply may list them before it, so they
    // wait until all skills exist. A mastery with index 2 goes to the skill whose sort index is 2,
    // and is dropped if there is none.
    for (const Slot& slot : reply.slots()) {
        if (!slot.has_value() || slot.type() != Slot::MASTERY) continue;
        const auto index = static_cast<std::int32_t>(slot.index());
        for (auto& [sku, skill] : monster.skills()) {
            if (skill->sortIndex() != index) continue;
            auto mastery = make<MonsterMasteryVO>(slot.value(), skill.get(), &monster);
            mastery->setEquipped(true);
            skill->setMasterySku(slot.value());
            skill->masteries.set(slot.value(), mastery);
            break;
        }
    }
}

// Functional items

std::uint32_t InventoryProxy::functionalItemAmount(const std::string& id) const {
    // An item that was never received counts as zero, the same as one that is used up.
    const FunctionalItemVO* item = functionalItems_.get(id);
    return item ? item->amount() : 0;
}

// `amount` is the new total and not an increment: 5 over a stored 3 is a gain of 2. The result
// refers to the object held in the map.
FunctionalItemVO& InventoryProxy::addFunctionalItem(const std::string& id, std::uint32_t amount, bool boughtOrUpdated,
                                                    const std::string& source) {
    Ref<FunctionalItemVO> item = functionalItems_.get(id);
    if (!item) item = functionalItems_.set(id, make<FunctionalItemVO>(id));
    // Taken before the new amount is set, and in 64 bits so that using items up gives a negative
    // number.
    const std::int64_t gain = std::int64_t{amount} - item->amount();
    item->setAmount(amount);
    // Used-up items and plain loading change the amount silently, but the shop below is told in
    // each case.
    if (boughtOrUpdated && gain > 0) {
        Dudiz::hook().commit(Dudiz::Resource{.kind = FunctionalItemVO::KIND,
                                             .sku = id,
                                             .amountReceived = gain,
                                             .amountTotal = amount,
                                             .source = source});
        animate(AnimatedRewardE::FUNCTIONAL_ITEM, RewardAnimatorInstance::deltaOf(gain), item);
    }
    if (auto* shop = findProxy<ShopProxy>()) shop->updateProductsByInventory(ITEM_TYPE, id, amount);
    return *item;
}

void InventoryProxy::loadFunctionalItems(const std::vector<std::string>& ids, const Callback<>& onComplete) {
    itemTasks_.add([this, ids] { return fetchFunctionalItems(ids); }, onComplete);
}

// An empty list asks for all items. The list is taken by value because the ids already held are
// removed from it.
bool InventoryProxy::fetchFunctionalItems(std::vector<std::string> ids) {
    // Has to be read before the removal, which can empty the list too: two ids that are both held
    // leave nothing to fetch, and must not turn into a request for everything.
    const bool all = ids.empty();
    std::erase_if(ids, [this](const auto& id) { return functionalItems_.contains(id); });
    if (all ? allItemsRequested_ : ids.empty()) return false;
    auto* service = findProxy<InventoryServicesProxy>();
    if (!service) return false;
    // Set only once the service is known to exist; otherwise a call without it would block every
    // later request for all items.
    if (all) allItemsRequested_ = true;
    service->loadFunctionalItems(ids, bind(this, &InventoryProxy::onFunctionalItems));
    return true;
}

void InventoryProxy::onFunctionalItems(const domain::FunctionalItemsInventoryResponse& reply) {
    for (const auto& item : reply.items()) {
        // An amount that arrived while the request was under way is kept, since the reply may be
        // older.
        if (!functionalItems_.contains(item.id())) addFunctionalItem(item.id(), item.amount(), false);
    }
    // Comes last, so that whoever waits for this task finds the items in place.
    itemTasks_.finishHead();
}

// Training points

void InventoryProxy::updateTrainingPoints(const std::string& sku, std::uint32_t points, bool boughtOrUpdated,
                                          const std::string& source) {
    if (boughtOrUpdated) {
        // The old points are read before they are replaced below; an unknown sku counts from 0.
        // The change is negative when points were spent.
        const std::int64_t change = std::int64_t{points} - trainingPoints_.get(sku, 0);
        Dudiz::hook().commit(Dudiz::Resource{
            .kind = "trainingPoints", .sku = sku, .amountReceived = change, .amountTotal = points, .source = source});
    }
    trainingPoints_.set(sku, points);
    // Points belong to the sku, so each monster of that kind gets its progress worked out again.
    for (const auto& [id, monster] : monsters_) {
        if (monster->sku() == sku) calculateTrainingProgress(*monster);
    }
}

void InventoryProxy::calculateTrainingProgress(MonsterVO& monster) const {
    // Before the table has arrived nothing is known, and the progress stays undetermined.
    if (!monster.hasRarity() || !levels_) return;
    const std::uint32_t* points = trainingPoints_.find(monster.sku());
    // A share of the maximum, so 50 of 200 points give 0.25. With no entry for the sku the
    // progress is NOT_SET, which differs from an entry of 0 points.
    const double progress =
        points ? *points / static_cast<double>(levels_->maxTrainingPoints(monster)) : numbers::NOT_SET;
    monster.setTrainingProgress(progress);
}

// The chest chamber

void InventoryProxy::addChest(const domain::ChamberSlot& entry, bool boughtOrUpdated, const std::string& source) {
    if (boughtOrUpdated) {
        const ChamberSlotVO* slot = chamber_.get(entry.id());
        // Only a chest that fills an empty slot is reported; a repeated entry for the same chest
        // is not. The test has to precede applyChamberEntry(), which fills the slot.
        if (!slot || !slot->chest()) reportChest(entry, source);
    }
    applyChamberEntry(entry, true);
}

// Runs before the chest is stored, so the new one is added by hand. With two filled slots, a chest
// for the chamber is reported as 1 received and 3 in total, a temporary one as 0 and 2.
void InventoryProxy::reportChest(const domain::ChamberSlot& entry, const std::string& source) const {
    int filled = 0;
    for (const auto& [id, slot] : chamber_) {
        if (slot->free && slot->chest()) ++filled;
    }
    const bool inChamber = entry.id() > ChamberSlotVO::TEMPORARY_ID;
    const std::string sku = "slot:" + std::to_string(entry.id()) + "|level:" + std::to_string(entry.level()) +
                            "|rarity:" + RarityE::enumToConfig(RarityE::dtoToEnum(entry.rarity()));
    Dudiz::hook().commit(Dudiz::Resource{.kind = "chest",
                                         .sku = sku,
                                         .amountReceived = inChamber ? 1 : 0,
                                         .amountTotal = inChamber ? filled + 1 : filled,
                                         .source = source});
}

// The presence of a rarity tells whether the slot holds a chest: an entry without one empties the
// slot. An entry for a slot also unlocks it.
void InventoryProxy::applyChamberEntry(const domain::ChamberSlot& entry, bool celebrate) {
    if (entry.id() == ChamberSlotVO::TEMPORARY_ID) return replaceTemporaryChest(entry);

    Ref<ChamberSlotVO> slot = chamber_.get(entry.id());
    if (!slot) slot = chamber_.set(entry.id(), make<ChamberSlotVO>(entry.id()));
    if (slot->locked()) slot->setLocked(false);

    if (entry.has_rarity()) {
        Ref<ChestVO> chest = slot->chest();
        // An existing chest is reused, so the listener for the end of the wait is attached once
        // per chest.
        const bool isNew = !chest;
        if (isNew) {
            chest = make<ChestVO>();
            slot->setChest(chest);
            chest->onWaitComplete().add(bind(this, &InventoryProxy::onChestWaitComplete));
        }
        // The rarity comes first: the notification of the wait names it.
        chest->setRarity(RarityE::dtoToEnum(entry.rarity()));
        chest->setLevel(entry.level());
        // Three states: no cooldown means that the wait has not been started, a cooldown of 0 that
        // it is over and the chest is open, and a larger one that it is still running.
        if (entry.has_cooldown()) {
            chest->setWait(TimerVO::countable(entry.cooldown()));
            chest->setOpen(entry.cooldown() == 0);
        } else {
            chest->setWait(0);
            chest->setOpen(false);
        }
        if (isNew && celebrate) {
            rememberLastChest(*slot);
            animate(AnimatedRewardE::CHEST, 1, chest);
        }
        sendKernel(KernelNotifications::NEW_CHEST_AVAILABLE, slot);
    } else if (ChestVO* chest = slot->chest()) {
        // The listener is taken off before the chest is torn down, and the slot lets go of the
        // chest last.
        chest->onWaitComplete().remove(bind(this, &InventoryProxy::onChestWaitComplete));
        chest->destructor();
        slot->setChest(nullptr);
    }
    // Without `celebrate` the slots keep their current `canStart` value.
    if (celebrate) checkChestsInProgress();
}

void InventoryProxy::replaceTemporaryChest(const domain::ChamberSlot& entry) {
    // The old temporary chest goes in any case, so an entry without a rarity simply removes it.
    killTemporaryChest();
    if (!entry.has_rarity()) return;
    temporary_ = make<ChamberSlotVO>(ChamberSlotVO::TEMPORARY_ID);
    temporary_->free = true;
    auto chest = make<ChestVO>();
    temporary_->setChest(chest);
    chest->setRarity(RarityE::dtoToEnum(entry.rarity()));
    chest->setLevel(entry.level());
    chest->setOpen(false);
    // Set before the notification, so that a recipient who looks up the last chest already finds
    // this one.
    rememberLastChest(*temporary_);
    sendKernel(KernelNotifications::NEW_CHEST_AVAILABLE, temporary_);
    animate(AnimatedRewardE::CHEST, 1, chest);
}

void InventoryProxy::rememberLastChest(ChamberSlotVO& slot) const {
    if (auto* combat = findProxy<CombatServicesProxy>()) combat->lastChest = &slot;
}

void InventoryProxy::onChestWaitComplete() {
    sendKernel(KernelNotifications::CHECK_TUTORIAL_STATES_CHANGED, TutorialStateTypeE::CHAMBER);
}

// Only one chest may be in progress. The first pass looks for any that is not idle, the second
// sets the slots, since a busy chest in the last slot bars the first as well. With one chest
// waiting and one untouched, neither can be started; with two untouched, both can.
void InventoryProxy::checkChestsInProgress() {
    const auto idle = [](const ChestVO& chest) { return chest.wait() == 0 && !chest.open() && !chest.collect(); };
    bool busy = false;
    for (const auto& [id, slot] : chamber_) {
        if (slot->free && slot->chest() && !idle(*slot->chest())) busy = true;
    }
    for (const auto& [id, slot] : chamber_) {
        // Slots that are not free are left as they are, and a free slot without a chest cannot
        // start.
        if (!slot->free) continue;
        slot->setCanStart(slot->chest() && idle(*slot->chest()) && !busy);
    }
}

// Does nothing when there is no temporary chest, so it can be called on removal and before each
// replacement alike.
void InventoryProxy::killTemporaryChest() {
    if (!temporary_) return;
    if (ChestVO* chest = temporary_->chest()) chest->destructor();
    temporary_->setChest(nullptr);
    temporary_ = nullptr;
}

}  // namespace net

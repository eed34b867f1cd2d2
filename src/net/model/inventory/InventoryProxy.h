#pragma once

#include <set>

#include "domain/fwd.h"
#include "kernel/vo/fwd.h"
#include "net/model/inventory/LoadingQueue.h"
#include "platform/mvc/Proxy.h"

namespace net {

/// What the player owns besides currency: monsters, functional items, training points and chests.
///
/// Its "add" and "update" operations take the server's new totals. `boughtOrUpdated` marks a reply that brought the
/// player a gain, which is then animated and reported to analytics under the name `source`.
class InventoryProxy final : public mvc::Proxy {
public:
    /// Fetches the training table, without which no training progress is known.
    void setupLevels();

    /// By id. A gained monster may appear only some turns after `addMonster` has returned.
    const kernel::MonsterMap& monsters() const { return monsters_; }
    /// Each once, in order of arrival.
    const std::vector<std::string>& monsterSkus() const { return monsterSkus_; }
    bool ownsMonster(const std::string& sku) const { return lists::contains(monsterSkus_, sku); }
    /// The most monsters that the player has had, as monsters are never taken away.
    int globalMonsterAmount() const { return lists::count(monsters_); }
    void addMonster(const domain::Monster& monster, bool boughtOrUpdated, const std::string& source = {});
    /// Fetches what the monster has equipped, once in a run.
    void loadMonsterEquipment(kernel::MonsterVO& monster, const Callback<>& onComplete);

    /// By id. An item that the player does not own may be there with the amount 0.
    const kernel::FunctionalItemMap& functionalItems() const { return functionalItems_; }
    /// 0 for an unknown item.
    std::uint32_t functionalItemAmount(const std::string& id) const;
    kernel::FunctionalItemVO& addFunctionalItem(const std::string& id, std::uint32_t amount, bool boughtOrUpdated,
                                                const std::string& source = {});
    /// Fetches those of the items that are not known yet; without ids, all that the player owns.
    void loadFunctionalItems(const std::vector<std::string>& ids, const Callback<>& onComplete);

    /// By sku, also of monsters that the player does not own.
    const kernel::TrainingPoints& trainingPoints() const { return trainingPoints_; }
    void updateTrainingPoints(const std::string& sku, std::uint32_t points, bool boughtOrUpdated,
                              const std::string& source = {});
    void calculateTrainingProgress(kernel::MonsterVO& monster) const;

    /// The slots by id, which the start-up fills.
    kernel::ChamberMap& chamber() { return chamber_; }
    void addChest(const domain::ChamberSlot& entry, bool boughtOrUpdated, const std::string& source = {});
    /// Unlocks the entry's slot, and fills, updates or empties it, without the animation, analytics and start rule of
    /// `addChest`.
    void restoreChest(const domain::ChamberSlot& entry) { applyChamberEntry(entry, false); }
    /// Decides which chests may be started: those of free slots, while none of them is under way.
    void checkChestsInProgress();
    /// Discards the chest for which the chamber had no room.
    void killTemporaryChest();

protected:
    void onRemove() override;

private:
    std::string activeHint(const std::string& sku) const;
    void storeMonster(const domain::Monster& dto, kernel::MonsterVO* converted);
    /// Animates what the reply changes about a known monster, then applies it.
    void updateMonster(const domain::Monster& dto, kernel::MonsterVO& monster);
    bool fetchEquipment(kernel::MonsterVO& monster);
    void applyMonsterEquipmentVOsFromDTO(const domain::MonsterEquipmentInventoryResponse& reply,
                                         kernel::MonsterVO& monster);
    bool fetchFunctionalItems(std::vector<std::string> ids);
    void onFunctionalItems(const domain::FunctionalItemsInventoryResponse& reply);

    void reportChest(const domain::ChamberSlot& entry, const std::string& source) const;
    void replaceTemporaryChest(const domain::ChamberSlot& entry);
    void applyChamberEntry(const domain::ChamberSlot& entry, bool celebrate);
    void rememberLastChest(kernel::ChamberSlotVO& slot) const;
    void onChestWaitComplete();

    Ref<kernel::MonsterLevelingVO> levels_;

    kernel::MonsterMap monsters_;
    std::vector<std::string> monsterSkus_;
    std::set<std::string> idsWithEquipment_;
    LoadingQueue monsterEquipmentTasks_;

    kernel::FunctionalItemMap functionalItems_;
    bool allItemsRequested_ = false;
    LoadingQueue itemTasks_;

    kernel::TrainingPoints trainingPoints_;
    kernel::ChamberMap chamber_;
    Ref<kernel::ChamberSlotVO> temporary_;
};

}  // namespace net

#pragma once

#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "gui/view/core/BasicScreenMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens the monster collection, once its atlases are there.
class ShowMonsterCollectionScreenCommand final : public ShowAtlasScreenCommand<> {
public:
    void execute() override;
};

/// Fills the collection with the player's monsters and the free ones in catalogue order, once the training table,
/// the training points, the monsters and the seen marks have all come; adds the products that sell free monsters as
/// they come; turns the screen's actions into the checks of healing, training and buying and into the details
/// screen; and on leaving marks the free monsters shown as new as seen.
class MonsterCollectionScreenMediator final : public BasicScreenMediator<MonsterCollectionScreen> {
public:
    static constexpr auto LOADER_HOLDER = "monster-collection";

    const std::vector<Ref<CollectionEntry>>& entries() const { return entries_; }

protected:
    std::string screenID() const override { return MonsterCollectionScreen::SCREEN_ID; }
    void onRegister() override;
    void onRemove() override;
    void handleShown() override;

private:
    void handleLevels(kernel::MonsterLevelingVO* levels);
    void handleTrainingPoints();
    void handleCollection(const kernel::MonsterList& monsters);
    void handleNewFlags(kernel::NewFlagsVO* flags);
    void handleProducts(const kernel::ProductMap& products);
    void handleMonsterBuy(kernel::IProduct* product);
    void handleRewarding(kernel::MonsterVO* monster);
    void handleScreenShown(const std::string& id);

    void updateMonsters();
    /// A free monster takes the level at which its product unlocks, and shows as new once if the player has it.
    void offer(CollectionEntry& entry);
    bool seen(const std::string& sku) const;

    void onFrame(CollectionEntry* entry);
    void onEdit(CollectionEntry* entry);
    void onHeal(CollectionEntry* entry);
    void onUpgrade(CollectionEntry* entry);
    void onBuy(CollectionEntry* entry);

    Ref<kernel::MonsterLevelingVO> levels_;
    bool trainingPoints_ = false;
    std::optional<kernel::MonsterList> collection_;
    Ref<kernel::NewFlagsVO> seen_;
    std::optional<OrderedMap<std::string, Ref<kernel::ProductVO>>> products_;
    std::vector<Ref<CollectionEntry>> entries_;
    bool built_ = false;
    bool detailsVisited_ = false;
};

void mapCollectionCommands(const mvc::Actor& module);

}  // namespace gui

#pragma once

#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "gui/view/core/BasicScreenMediator.h"
#include "kernel/messages/playerMessages.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Asks for the loading screen and then opens the details of a monster.
class ShowMonsterDetailsScreenCommand final : public mvc::Command<kernel::MonsterPreviewRequest> {
public:
    void execute(const kernel::MonsterPreviewRequest& request) override;
};

/// Builds the details screen for the monster once its atlases are there, and puts it on the stack.
class MonsterDetailsScreenCommand final : public ShowAtlasScreenCommand<kernel::MonsterPreviewRequest> {
public:
    void execute(const kernel::MonsterPreviewRequest& request) override;
};

/// Feeds the details screen with the training table, the player's training points and, for a monster not owned, the
/// product that sells it; asks for the monster's full detail; turns the screen's actions into the heal and upgrade
/// checks, the purchase, the skill popup and the equipment changes; marks equipment as seen; and on leaving has any
/// held equipment change sent.
class MonsterDetailsScreenMediator final : public BasicScreenMediator<MonsterDetailsScreen> {
public:
    static constexpr auto LOADER_HOLDER = "monster-details";
    static constexpr auto LEVELS_HOLDER = "monster-details-levels";
    static constexpr auto TRAINING_HOLDER = "monster-details-training";
    static constexpr auto PRODUCTS_HOLDER = "monster-details-products";

protected:
    std::string screenID() const override { return MonsterDetailsScreen::SCREEN_ID; }
    void onRegister() override;
    void onRemove() override;

private:
    void handleTutorialShown(display::DisplayObject*) { view().setTutorial(true); }
    void handleTutorialHidden(display::DisplayObject*) { view().setTutorial(false); }
    void handleHideEquipmentFrame(const std::string&) { view().hideDetails(); }
    void handleUpgradeSuccess(const std::string& id);
    void handleLevels(kernel::MonsterLevelingVO* levels);
    void handleTrainingPoints(const kernel::TrainingPoints& points);
    void handleProducts(const kernel::ProductMap& products);
    void handleUserMonsterSkus(const std::vector<std::string>& skus);
    void searchProduct();

    void onShowMonster(kernel::MonsterVO* monster);
    void onEquipmentsSetup(MonsterDetailsScreen*);
    void onAnimate(kernel::MonsterVO* monster);
    void onHeal(kernel::MonsterVO* monster);
    void onUpgrade(kernel::MonsterVO* monster);
    void onBuy(kernel::MonsterVO* monster, kernel::ProductVO* product);
    void onEquipmentSelect(kernel::MonsterEquipmentVO* equipment);
    void onEquip(kernel::MonsterEquipmentVO* equipment);
    void onUnequip(kernel::MonsterEquipmentVO* equipment);
    void subscribe(bool subscribing);

    std::optional<std::vector<std::string>> userMonsterSkus_;
    std::optional<OrderedMap<std::string, Ref<kernel::ProductVO>>> products_;
    bool wantsProducts_ = false;
    bool completeAwaited_ = false;
};

/// "SHOW_MONSTER_DETAILS_SCREEN", "INITIALIZE_MONSTER_PREVIEW" and the skill popup.
void mapDetailsCommands(const mvc::Actor& module);

}  // namespace gui

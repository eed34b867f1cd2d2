#pragma once

#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "gui/view/core/MediatorWithUser.h"

namespace gui {

/// Puts the chest-opening screen of a chamber slot on the stack under the loader "open-chest".
class ShowChestOpeningScreenCommand final : public ShowAtlasScreenCommand<kernel::ChamberSlotVO*> {
public:
    static constexpr auto LOADER_HOLDER = "open-chest";

    void execute(kernel::ChamberSlotVO* slot) override;
};

/// Puts the chest-opening screen of today's bonus chest on the stack under the loader "claim-bonus".
class ShowBonusChestOpeningScreenCommand final : public ShowAtlasScreenCommand<kernel::DailyBonusVO*> {
public:
    static constexpr auto LOADER_HOLDER = "claim-bonus";

    void execute(kernel::DailyBonusVO* bonus) override;
};

/// Remembers whether chest-opening screens built from now on may cut a card's reveal short.
class ShortenChestOpeningCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& shorten) override;
};

/// Asks for the chest to be opened or the bonus to be claimed, gathers what the reward cards need, and ends the screen
/// after the last card, on a refusal, or when the player declines to pay.
class ChestOpeningScreenMediator final : public MediatorWithUser<ChestOpeningScreen> {
public:
    static constexpr auto AMBIENT_SOUND = "chest_open";

    kernel::ChamberSlotVO* lastSlot() const { return lastSlot_; }

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void openSlot(kernel::ChamberSlotVO* slot);
    void openBonus(kernel::DailyBonusVO* bonus);
    void handleRewards(const kernel::RewardList& rewards);
    void handleTrainingPoints(const kernel::TrainingPoints& points);
    void handleProducts(const kernel::ProductMap& products);
    void handleCollection(const kernel::MonsterList& monsters);
    void handleNeedMoreCash();
    void handleAbort(kernel::ChamberSlotVO* slot);
    void handleShorten(const std::string& shorten);
    void handleScreenHidden(const std::string& id);
    void handleScreenShown(const std::string& id);
    void handleScreenInactive(const std::string& id);
    void handleScreenReactive(const std::string& id);
    void reward(kernel::RewardVO* reward);
    void askForMonsters();
    void end();
    void popped();

    Ref<kernel::ChamberSlotVO> lastSlot_;
    Ref<kernel::DailyBonusVO> lastBonus_;
    std::map<std::string, int> levels_;
    kernel::RewardList rewards_;
    bool rewarded_ = false;
    bool waitsForPoints_ = false;
    bool waitsForProducts_ = false;
    bool waitsForCollection_ = false;
    bool active_ = true;
    bool hidden_ = false;
    bool ended_ = false;
};

/// The commands and the screen of the chest opening.
void mapChestCommands(const mvc::Actor& module);

}  // namespace gui

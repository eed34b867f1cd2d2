#pragma once

#include "gui/components/bonus/DailyBonusPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens the daily-bonus popup, unless a tutorial shows or the popup is open already.
class ShowDailyBonusPopupCommand final : public mvc::Command<kernel::DailyBonusVO*> {
public:
    void execute(kernel::DailyBonusVO* bonus) override;
};

/// Builds the day chests, claims today's through the chest-opening screen, shows what a day's chest may hold, and
/// gives way to a tutorial or story.
class DailyBonusPopupMediator final : public BasicPopupMediator<DailyBonusPopup> {
protected:
    void onRegister() override;
    void onRemove() override;
    void onAction() override;

private:
    void showChest(kernel::BonusChestVO* chest);
    void handleBonus(kernel::DailyBonusVO* bonus);
};

}  // namespace gui

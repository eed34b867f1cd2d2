#pragma once

#include "gui/components/bonus/BonusChestPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens what a day's bonus chest may hold, over the daily-bonus popup.
class ShowBonusChestPopupCommand final : public mvc::Command<kernel::BonusChestVO*> {
public:
    void execute(kernel::BonusChestVO* chest) override;
};

/// Gives the bonus chest popup the player's side, which the monster cards are drawn for.
class BonusChestPopupMediator final : public BasicPopupMediator<BonusChestPopup> {
protected:
    void onRegister() override;
};

}  // namespace gui

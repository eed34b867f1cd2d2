#pragma once

#include "gui/components/chest/ChestPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens the popup of a chest that is not open yet, on "SHOW_CHEST_POPUP".
class ShowChestPopupCommand final : public mvc::Command<kernel::ChamberSlotVO*> {
public:
    void execute(kernel::ChamberSlotVO* slot) override;
};

/// Starts the unlock of a chest that may start now, and otherwise leads to the paid opening on the chest-opening
/// screen.
class ChestPopupMediator final : public BasicPopupMediator<ChestPopup> {
protected:
    void onRegister() override;
    void onRemove() override;

private:
    void handleUser(kernel::UserVO* user);
    void start();
};

}  // namespace gui

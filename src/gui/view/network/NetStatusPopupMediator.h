#pragma once

#include "gui/components/network/NetStatusPopup.h"
#include "kernel/messages/appMessages.h"
#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"

namespace gui {

/// Puts the network notice on the error layer, on "SHOW_NET_STATUS_POPUP".
class ShowNetStatusPopupCommand final : public mvc::Command<kernel::NetStatus> {
public:
    void execute(const kernel::NetStatus& status) override;
};

/// Keeps the network notice up to date, and passes on the player's consent to the cellular network.
class NetStatusPopupMediator final : public mvc::Mediator<NetStatusPopup> {
protected:
    void onRegister() override;

private:
    void acceptCellularNetwork();
    void update(const kernel::NetStatus& status);
    void hide();
};

}  // namespace gui

#pragma once

#include "gui/components/settings/ChangeNamePopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens the change-name popup, on "SHOW_CHANGE_NAME_POPUP" with the tutorial flag. Tutorials and the daily bonus wait
/// while it is open; a bonus asked for meanwhile is offered once the popup has gone.
class ShowChangeNamePopupCommand final : public mvc::Command<bool> {
public:
    static constexpr auto TUTORIAL_HOLDER = "change-name";

    void execute(bool forTutorial) override;

private:
    void popupGone();
};

/// Sends a new name to the server and closes the popup once it is taken; an unchanged name closes it at once.
class ChangeNamePopupMediator final : public BasicPopupMediatorWithUser<ChangeNamePopup> {
protected:
    void onRegister() override;
    void onRemove() override;
    void onAction() override;

private:
    void close();
};

}  // namespace gui

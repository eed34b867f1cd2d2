#pragma once

#include "gui/components/popups/AlertPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Puts an alert on the error layer, on "SHOW_ALERT".
class ShowAlertPopupCommand final : public mvc::Command<kernel::AlertVO> {
public:
    void execute(const kernel::AlertVO& vo) override;
};

/// Runs the alert's action once, and takes the alert off the error layer.
class AlertPopupMediator final : public BasicPopupMediator<AlertPopup> {
protected:
    void onAction() override;
    void onRemove() override;
};

}  // namespace gui

#pragma once

#include "gui/components/popups/ElementsPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens the explanation of the elements, on "SHOW_ELEMENTS_POPUP".
class ShowElementsPopupCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Closes the explanation when the fight ends.
class ElementsPopupMediator final : public BasicPopupMediator<ElementsPopup> {
protected:
    void onRegister() override;
};

}  // namespace gui

#pragma once

#include "gui/components/combat/popups/PreconditionUnfulfilledPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Explains a refused item use, on "SHOW_PRECONDITION_UNFULFILLED".
class ShowPreconditionUnfulfilledCommand final : public mvc::Command<kernel::PreconditionVO*> {
public:
    void execute(kernel::PreconditionVO* precondition) override;
};

/// Closes the explanation; nothing else is asked of it.
class PreconditionUnfulfilledMediator final : public BasicPopupMediator<PreconditionUnfulfilledPopup> {};

/// While a fight runs, refused item uses are explained.
void mapPreconditionPopupCommands(const mvc::Actor& actor);
void unmapPreconditionPopupCommands(const mvc::Actor& actor);

}  // namespace gui

#pragma once

#include "platform/display/Container.h"
#include "platform/native/Dialogs.h"

namespace native {

/// Draws an alert over the whole stage, whose touches it keeps to itself. Its buttons are named "option0" and so on.
class AlertView final : public display::Container {
public:
    /// `onAnswer` gets the index of the option tapped, or `Alert::NO_OPTION` for a tap beside the panel.
    AlertView(Alert& alert, const Callback<int>& onAnswer);

protected:
    void addedToStage() override;
    void removedFromStage() override;

private:
    void build();
    Ref<display::Container> makePanel(double width);
    Ref<display::Container> makeButton(int index, double width);
    void answerOnTap(display::DisplayObject& target, int answer);

    Ref<Alert> alert_;
    Callback<int> onAnswer_;
};

}  // namespace native

#pragma once

#include "gui/components/core/Popup.h"

namespace kernel {
class PreconditionVO;
}  // namespace kernel

namespace gui {

class ScrollLabel;

/// Tells the player why a functional item cannot be used right now, and on which monster that was tested.
class PreconditionUnfulfilledPopup final : public Popup {
public:
    PreconditionUnfulfilledPopup();
    void dispose() override;

    kernel::PreconditionVO* precondition() const { return precondition_; }
    void setPrecondition(kernel::PreconditionVO* precondition);
    std::string text() const;

protected:
    void initialize() override;

private:
    void refresh();

    Ref<kernel::PreconditionVO> precondition_;
    Ref<ScrollLabel> label_;
};

}  // namespace gui

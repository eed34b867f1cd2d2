#pragma once

#include "gui/components/core/Popup.h"
#include "kernel/vo/common/DialogRecords.h"

namespace gui {

class ScrollLabel;

/// A notice with one button, shown above everything on the error layer. It cannot be closed in any other way.
class AlertPopup final : public Popup {
public:
    AlertPopup();
    void dispose() override;

    kernel::AlertVO& vo() { return vo_; }
    void setVo(kernel::AlertVO vo);

protected:
    void initialize() override;
    void localesChanged() override { refresh(); }

private:
    void refresh();

    kernel::AlertVO vo_;
    Ref<ScrollLabel> label_;
};

}  // namespace gui

#pragma once

#include "gui/components/core/Popup.h"

namespace gui {

/// Explains how the elements beat one another: a text beside the picture of their cycle.
class ElementsPopup final : public PopupNoFooter {
public:
    ElementsPopup();

protected:
    void initialize() override;
    void localesChanged() override;

private:
    Ref<class MultiLineLabel> description_;
};

}  // namespace gui

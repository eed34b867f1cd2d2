#pragma once

#include "gui/components/core/Popup.h"

namespace gui {

/// Asks whether to download the content pack that a screen needs.
class DownLoadPopup final : public Popup {
public:
    explicit DownLoadPopup(kernel::RarityE rarity);

protected:
    void initialize() override;
    void localesChanged() override;

private:
    Ref<class MultiLineLabel> content_;
};

}  // namespace gui

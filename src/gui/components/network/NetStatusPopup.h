#pragma once

#include "gui/components/core/Popup.h"

namespace gui {

/// The notice that a network, or for a download a WLAN, is needed. It cannot be closed, and does not open by itself:
/// its command puts it on the error layer.
class NetStatusPopup final : public Popup {
public:
    NetStatusPopup();

    /// The message as shown.
    const std::string& info() const { return info_; }
    /// Shows the "generic" text of that key, and again in the new language when the language changes.
    void setInfoKey(std::string key);
    /// Whether it offers to go on over the cellular network.
    void setShowAction(bool showAction);

protected:
    void initialize() override;
    void localesChanged() override;

private:
    void showInfo();

    std::string infoKey_;
    std::string info_;
    bool showAction_ = false;
    Ref<Label> label_;
};

}  // namespace gui

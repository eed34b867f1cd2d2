#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "platform/controls/Callout.h"

namespace gui {

/// A group that explains itself in a callout when it is tapped.
class LayoutGroupCallout : public LayoutGroupLocaled {
public:
    explicit LayoutGroupCallout(Layout layout = {});
    void dispose() override;

    /// Taps are ignored while the text is empty.
    const std::string& callout() const { return callout_; }
    void setCallout(std::string text) { callout_ = std::move(text); }
    /// Disabling also closes the callout.
    void setIsEnabled(bool enabled) override;

    void show();
    void hide();

    double calloutWidth = 200;
    CalloutPositions calloutDirections = CalloutPositions::Any;
    bool calloutIsModal = false;

private:
    void followTouch(TouchEvent& event);

    std::string callout_;
    std::optional<int> touchId_;
    Weak<controls::Callout> lastCallout_;
};

}  // namespace gui

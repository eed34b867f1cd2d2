#pragma once

#include "gui/toolkit.h"
#include "kernel/utils/DeviceBack.h"
#include "platform/controls/Callout.h"

namespace gui {

/// The game's callout. An origin has at most one; any touch closes it, and a tap on its origin opens no other.
class Callout final : public controls::Callout, public kernel::IDeviceBackReceiver {
public:
    static Ref<controls::Callout> calloutFactory();

    /// Null while the origin has a callout, or has had one within the last 100 ms.
    static Ref<controls::Callout> show(DisplayObject& content, DisplayObject& origin,
                                       CalloutPositions positions = CalloutPositions::Any, bool isModal = false);
    /// The same around a left-aligned text in the style "callout" that wraps at `width`.
    static Ref<controls::Callout> showText(const std::string& text, double width, DisplayObject& origin,
                                           CalloutPositions positions = CalloutPositions::Any, bool isModal = false);
    static bool hasCallout(const DisplayObject& origin);

    void goBack() override { close(disposeOnSelfClose); }

protected:
    void addedToStage() override;
    void removedFromStage() override;
    void handleStageTouch(TouchEvent& event) override;

private:
    void releaseOrigin();
};

}  // namespace gui

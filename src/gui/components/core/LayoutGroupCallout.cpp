/*
 * Shows a text callout when a tap both begins and ends on the group. One finger is followed by its
 * id, and its release opens the callout with the group as origin. Disabling the group closes the
 * callout and forgets the finger.
 */
#include "gui/components/core/LayoutGroupCallout.h"

#include "gui/components/core/Callout.h"

namespace gui {

LayoutGroupCallout::LayoutGroupCallout(Layout layout) : LayoutGroupLocaled(layout) {
    onTouch.add(bind(this, &LayoutGroupCallout::followTouch));
}

void LayoutGroupCallout::dispose() {
    onTouch.remove(bind(this, &LayoutGroupCallout::followTouch));
    callout_.clear();
    lastCallout_ = nullptr;
    LayoutGroupLocaled::dispose();
}

void LayoutGroupCallout::setIsEnabled(bool enabled) {
    LayoutGroupLocaled::setIsEnabled(enabled);
    if (enabled) return;
    hide();
    touchId_.reset();
}

void LayoutGroupCallout::show() {
    if (!isEnabled() || callout_.empty()) return;
    lastCallout_ = Callout::showText(callout_, calloutWidth, *this, calloutDirections, calloutIsModal);
}

void LayoutGroupCallout::hide() {
    // The weak reference is empty if the callout has already been destroyed, and then there is
    // nothing to close.
    if (auto* callout = lastCallout_.get()) callout->close(true);
    lastCallout_ = nullptr;
}

void LayoutGroupCallout::followTouch(TouchEvent& event) {
    if (!isEnabled() || callout_.empty()) return;
    if (!touchId_) {
        if (const Touch* began = event.touch(*this, TouchPhase::Began)) touchId_ = began->id;
        return;
    }
    const Touch* touch = event.touchById(*touchId_);
    if (!touch) return touchId_.reset();
    if (touch->phase == TouchPhase::Moved) {
        const Rect box = boundsIn(nullptr);
        const Point at = touch->position;
        // Leaving the box drops the touch for good, so sliding back in before the release opens
        // nothing. The edges themselves still count as inside.
        if (at.x < box.x || at.y < box.y || at.x > box.x + box.width || at.y > box.y + box.height) touchId_.reset();
    } else if (touch->phase == TouchPhase::Ended) {
        touchId_.reset();
        if (!touch->cancelled) show();
    }
}

}  // namespace gui

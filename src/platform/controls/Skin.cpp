/*
 * Remembers the scale and explicit size that a display object had when it was wrapped, so that its
 * natural size can still be told after stretch has changed it. Controls are measured by
 * validation, other objects by their local bounds.
 */
#include "platform/controls/Skin.h"

#include "platform/controls/Control.h"

namespace controls {

Skin::Skin(display::DisplayObject* object) : object_(object) {
    if (!object) return;
    // A mirrored object has a negative scale, which must not lead to a negative size.
    originalScale_ = {std::abs(object->scaleX()), std::abs(object->scaleY())};
    if (const auto* control = dynamic_cast<Control*>(object)) {
        originalExplicitSize_ = {control->explicitWidth(), control->explicitHeight()};
    }
}

Size Skin::naturalSize() {
    if (!object_) return {};
    auto* control = dynamic_cast<Control*>(object_.get());
    if (!control) {
        const display::Rect bounds = object_->localBounds();
        // Bounds 100 wide at an original scale of 0.5 give 50, whatever the present scale is.
        return {bounds.width * originalScale_.x, bounds.height * originalScale_.y};
    }
    // Measured only once: a group that has been stretched measures as large as its stretched children.
    if (measured_ == Size{}) {
        control->setSize(originalExplicitSize_.width * originalScale_.x,
                         originalExplicitSize_.height * originalScale_.y);
        measured_ = validatedSize(*control);
    }
    return measured_;
}

void Skin::stretch(Size size) const {
    if (!object_) return;
    object_->setSize(size.width, size.height);
    // Validates at once, so that a control used as a skin has laid itself out for the new size on
    // return.
    validatedSize(*object_);
}

void Skin::dispose() const {
    if (object_) object_->dispose();
}

}  // namespace controls

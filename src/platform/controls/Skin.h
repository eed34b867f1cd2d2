#pragma once

#include "platform/controls/layout/LayoutData.h"
#include "platform/display/DisplayObject.h"

namespace controls {

/// A display object that is stretched over a control, with the size that it had before: the control does not measure
/// smaller than that.
class Skin {
public:
    Skin() = default;
    explicit Skin(display::DisplayObject* object);

    display::DisplayObject* object() const { return object_; }
    Size naturalSize();
    void stretch(Size size) const;
    void dispose() const;

    bool operator==(const Skin& other) const { return object_ == other.object_; }

private:
    Ref<display::DisplayObject> object_;
    display::Point originalScale_;
    Size originalExplicitSize_{AUTO, AUTO};
    Size measured_;
};

}  // namespace controls

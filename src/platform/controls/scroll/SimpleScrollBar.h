#pragma once

#include "platform/controls/Button.h"

namespace controls {

/// A thumb that shows how far a scroller has scrolled. The bar covers the whole view port, draws the thumb along its
/// bottom or right edge, and takes no touches.
class SimpleScrollBar final : public Control {
public:
    static Ref<SimpleScrollBar> create(Axis axis) { return make<SimpleScrollBar>(axis); }

    explicit SimpleScrollBar(Axis axis);

    Axis axis() const { return axis_; }
    Button& thumb() const { return *thumb_; }
    void setRange(double position, double maxPosition);
    using Control::padding;
    using Control::setPadding;

protected:
    void draw() override;
    const std::type_info& styleKind() const override { return typeid(SimpleScrollBar); }

private:
    Axis axis_;
    Ref<Button> thumb_;
    double position_ = 0;
    double maxPosition_ = 0;
};

}  // namespace controls

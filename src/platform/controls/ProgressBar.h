#pragma once

#include "platform/controls/Control.h"

namespace controls {

/// A bar whose fill skin grows from the left.
class ProgressBar : public Control {
public:
    /// From 0 to 1.
    double value() const { return value_; }
    void setValue(double value) { setAndInvalidate(value_, std::clamp(valueOr(value, 0), 0.0, 1.0), Invalid::Data); }

    /// A skin that is replaced is disposed.
    display::DisplayObject* fillSkin() const { return fill_.value.object(); }
    void setFillSkin(display::DisplayObject* skin);

protected:
    void draw() override;
    const std::type_info& styleKind() const override { return typeid(ProgressBar); }

private:
    double value_ = 0;
    Styled<Skin> fill_;
};

}  // namespace controls

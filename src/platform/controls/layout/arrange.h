#pragma once

#include <array>
#include <span>

#include "platform/controls/layout/Layout.h"

namespace display {
class DisplayObject;
}

namespace controls {

class Control;

enum Axis { X, Y };
inline constexpr std::array AXES{X, Y};

/// What is known about one side of a box before its content is measured.
struct Extent {
    double fixed = AUTO;
    double min = 0;
    double max = UNLIMITED;

    /// The minimum wins where the limits cross.
    constexpr double clamp(double size) const {
        const double limited = size > max ? max : size;
        return limited < min ? min : limited;
    }
    constexpr double resolve(double measured) const { return isSet(fixed) ? fixed : clamp(measured); }
    /// What is left inside `padding`.
    constexpr Extent inset(double padding) const {
        const auto less = [padding](double size) { return size < padding ? 0 : size - padding; };
        return {less(fixed), less(min), less(max)};
    }
};

using Room = std::array<Extent, 2>;

/// The box of one child while it is being laid out. An item without an object only holds a place, as the rows of a
/// list do that are out of view.
class LayoutItem {
public:
    /// Validates a control, so that its size is current.
    explicit LayoutItem(display::DisplayObject& object);
    LayoutItem(Size size, const LayoutData& data);

    const LayoutData& data() const { return data_; }
    double position(Axis axis) const { return position_[axis]; }
    double size(Axis axis) const { return size_[axis]; }
    const Extent& limits(Axis axis) const { return limits_[axis]; }

    void moveTo(Axis axis, double position);
    /// The other side may change with it, as the height of wrapped text does.
    void resize(Axis axis, double size);

private:
    void readSize();
    double pivotOffset(Axis axis) const;

    display::DisplayObject* object_ = nullptr;
    Control* control_ = nullptr;
    LayoutData data_;
    std::array<double, 2> position_{};
    std::array<double, 2> size_{};
    Room limits_{};
};

struct Arrangement {
    /// The size that the container takes.
    Size box;
    /// The size that its children cover; what exceeds `box` can be scrolled to.
    Size content;
};

/// Sizes and places the items.
Arrangement arrange(const Layout& layout, std::span<LayoutItem> items, const Room& room);

/// The share of the spare room that lies before aligned content: 0, 0.5 or 1.
constexpr double leadingShare(HAlign align) {
    return align == HAlign::Center ? 0.5 : align == HAlign::Right ? 1 : 0;
}
constexpr double leadingShare(VAlign align) {
    return align == VAlign::Middle ? 0.5 : align == VAlign::Bottom ? 1 : 0;
}

}  // namespace controls

#pragma once

#include "platform/core/numbers.h"

namespace controls {

/// "Not set": a size that follows the content, an anchor that is not used.
inline constexpr double AUTO = numbers::NOT_SET;
inline constexpr double UNLIMITED = numbers::INFINITE;

constexpr bool isSet(double value) {
    return value == value;
}
constexpr double valueOr(double value, double fallback) {
    return isSet(value) ? value : fallback;
}

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

/// Room kept free inside the four edges of a box. Negative values reach beyond the box.
struct Insets {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    static constexpr Insets all(double inset) { return {inset, inset, inset, inset}; }
    static constexpr Insets sides(double inset) { return {0, inset, 0, inset}; }

    constexpr double horizontal() const { return left + right; }
    constexpr double vertical() const { return top + bottom; }

    bool operator==(const Insets&) const = default;
};

/// What a control asks of its parent's layout: `{.top = 5, .right = 0, .left = 0}`. Name the fields in the order in
/// which they are declared. The anchor layout reads all of them, rows and columns only the percentages.
struct LayoutData {
    /// Distances from the parent's edges. Two opposite edges stretch the control between them.
    double top = AUTO;
    double right = AUTO;
    double bottom = AUTO;
    double left = AUTO;
    /// Offsets of the control's centre from the parent's centre.
    double centerX = AUTO;
    double centerY = AUTO;
    /// 0 to 100. Along a row or column, a share of the room that the other items leave.
    double percentWidth = AUTO;
    double percentHeight = AUTO;

    bool operator==(const LayoutData& other) const;
    bool isEmpty() const { return *this == LayoutData{}; }
};

/// Anchored to all four edges.
constexpr LayoutData fill(double inset = 0) {
    return {inset, inset, inset, inset};
}
constexpr LayoutData centered(double offsetX = 0, double offsetY = 0) {
    return {.centerX = offsetX, .centerY = offsetY};
}
constexpr LayoutData percent(double width, double height = AUTO) {
    return {.percentWidth = width, .percentHeight = height};
}

}  // namespace controls

#pragma once

#include <variant>

#include "platform/controls/layout/LayoutData.h"

/// The ways in which a container arranges its children. Layouts are plain values, so one can be handed to any number
/// of groups: `group.setLayout(VerticalLayout{.gap = 5, .horizontalAlign = HAlign::Center})`.
///
/// A layout sizes a child by giving it an explicit size, which stays until it is set back to AUTO. Invisible children
/// keep their place; only `setIncludeInLayout(false)` gives it up.
namespace controls {

/// Justify stretches the items; it only works across the direction of a row or column.
enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Middle, Bottom, Justify };

/// Children stay where they were put; the group measures to their right and bottom edges.
struct NoLayout {
    bool operator==(const NoLayout&) const = default;
};

/// Places each child by its `LayoutData`. Along an axis without anchors the child stays where it was put.
struct AnchorLayout {
    bool operator==(const AnchorLayout&) const = default;
};

/// A row.
struct HorizontalLayout {
    double gap = 0;
    Insets padding{};
    HAlign horizontalAlign = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;

    bool operator==(const HorizontalLayout&) const = default;
};

/// A column.
struct VerticalLayout {
    double gap = 0;
    Insets padding{};
    HAlign horizontalAlign = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;

    bool operator==(const VerticalLayout&) const = default;
};

/// Equal tiles, filled row by row.
struct TiledRowsLayout {
    double gap = 0;
    Insets padding{};
    /// Where the block of tiles stands when there is room to spare.
    HAlign horizontalAlign = HAlign::Center;
    VAlign verticalAlign = VAlign::Top;
    /// The size of a typical item; a side left at 0 is that of the largest item.
    Size tile{};
    /// Fewer columns are used when these do not fit; 0 takes as many as fit.
    int requestedColumnCount = 0;
    /// How many rows a group without explicit height measures; 0 measures all.
    int requestedRowCount = 0;
    /// Where an item stands inside its tile.
    HAlign tileHorizontalAlign = HAlign::Center;
    VAlign tileVerticalAlign = VAlign::Middle;

    bool operator==(const TiledRowsLayout&) const = default;
};

using Layout = std::variant<NoLayout, AnchorLayout, HorizontalLayout, VerticalLayout, TiledRowsLayout>;

}  // namespace controls

/*
 * Turns a layout, its items and what is known of the room into places, sizes, a box and a content
 * size. `arrange` picks the `arrangeBy` overload for the layout held by the variant; rows and
 * columns share `arrangeLine`, which thinks in along and across instead of x and y. A new size on
 * one side can change the other, so the order in which the two sides are sized and measured
 * matters throughout.
 */
#include "platform/controls/layout/arrange.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/numbers.h"

namespace controls {

namespace {

using Items = std::span<LayoutItem>;
using Pair = std::array<double, 2>;

constexpr double FULL_PERCENT = 100;

Size toSize(const Pair& pair) {
    return {pair[X], pair[Y]};
}
double before(const Insets& padding, Axis axis) {
    return axis == X ? padding.left : padding.top;
}
double total(const Insets& padding, Axis axis) {
    return axis == X ? padding.horizontal() : padding.vertical();
}

double percentOf(const LayoutItem& item, Axis axis) {
    return axis == X ? item.data().percentWidth : item.data().percentHeight;
}

void resizeToPercent(LayoutItem& item, Axis axis, double whole) {
    const double share = std::clamp(percentOf(item, axis), 0.0, FULL_PERCENT) / FULL_PERCENT;
    item.resize(axis, item.limits(axis).clamp(whole * share));
}

// Starts at 0, so items that lie wholly at negative positions add nothing.
double farthestEdge(Items items, Axis axis) {
    double edge = 0;
    for (const auto& item : items) edge = std::max(edge, item.position(axis) + item.size(axis));
    return edge;
}

double largestSize(Items items, Axis axis) {
    double size = 0;
    for (const auto& item : items) size = std::max(size, item.size(axis));
    return size;
}

// Gaps stand only between items: 3 items of 10 with gap 5 take 3 * 15 - 5 = 40. Without the check
// an empty run would come out as minus one gap.
double lengthOfRun(int count, double size, double gap) {
    return count == 0 ? 0 : count * (size + gap) - gap;
}

Arrangement arrangeBy(const NoLayout&, Items items, const Room& room) {
    const Size content{farthestEdge(items, X), farthestEdge(items, Y)};
    return {{room[X].resolve(content.width), room[Y].resolve(content.height)}, content};
}

// Anchors

struct Anchors {
    double start;
    double end;
    double center;
};

Anchors anchorsOf(const LayoutItem& item, Axis axis) {
    const auto& data = item.data();
    return axis == X ? Anchors{data.left, data.right, data.centerX} : Anchors{data.top, data.bottom, data.centerY};
}

// An offset from the centre counts twice, because the parent grows evenly on both sides of its
// centre. An item of 40 with offset -10 needs 60, and in a parent of 60 it starts at (60 - 40) / 2
// - 10 = 0.
double roomNeededBy(const LayoutItem& item, Axis axis) {
    const auto [start, end, center] = anchorsOf(item, axis);
    if (isSet(start) || isSet(end)) return valueOr(start, 0) + item.size(axis) + valueOr(end, 0);
    if (isSet(center)) return item.size(axis) + 2 * std::abs(center);
    return item.position(axis) + item.size(axis);
}

// Two opposite edges win over a percentage, and the start edge wins over the end edge, which wins
// over the centre. The size is settled first because the end and centre positions are reckoned
// from it.
void anchor(LayoutItem& item, Axis axis, double whole) {
    const auto [start, end, center] = anchorsOf(item, axis);
    if (isSet(start) && isSet(end)) {
        item.resize(axis, std::max(0.0, whole - start - end));
    } else if (isSet(percentOf(item, axis))) {
        resizeToPercent(item, axis, whole);
    }

    if (isSet(start)) {
        item.moveTo(axis, start);
    } else if (isSet(end)) {
        item.moveTo(axis, whole - end - item.size(axis));
    } else if (isSet(center)) {
        item.moveTo(axis, (whole - item.size(axis)) / 2 + center);
    }
}

// Every item is measured before the first is anchored, since percentages and end edges need the
// final length of the side.
double anchorAll(Items items, Axis axis, const Extent& extent) {
    double needed = 0;
    for (const auto& item : items) needed = std::max(needed, roomNeededBy(item, axis));
    const double whole = extent.resolve(needed);
    for (auto& item : items) anchor(item, axis, whole);
    return whole;
}

Arrangement arrangeBy(const AnchorLayout&, Items items, const Room& room) {
    // A known side goes first: the other one may depend on it (wrapped text, pictures that keep their aspect).
    const Axis first = !isSet(room[X].fixed) && isSet(room[Y].fixed) ? Y : X;
    const Axis second = first == X ? Y : X;
    Pair box{};
    box[first] = anchorAll(items, first, room[first]);
    box[second] = anchorAll(items, second, room[second]);
    // Sizing the second side may have changed the first one again, so end and centre anchors are
    // worked out anew. The box itself keeps its size from the first pass.
    for (auto& item : items) anchor(item, first, box[first]);
    // The content is at least as large as the box; only items that reach past the right or bottom
    // edge make it larger.
    return {toSize(box), {std::max(box[X], farthestEdge(items, X)), std::max(box[Y], farthestEdge(items, Y))}};
}

// Rows and columns

struct Line {
    Axis along;
    Axis across;
    double gap;
    Insets padding;
    // Both shares run from 0 to 1 and tell how much of the spare room lies before the items:
    // `alongShare` shifts the whole run once, `acrossShare` shifts each item by its own spare
    // room.
    double alongShare;
    double acrossShare;
    bool justify;
};

// Justify takes no notice of percentages and of the item's limits, whereas a percentage is kept
// within the limits.
void stretchAcross(const Line& line, Items items, double whole) {
    const double inner = std::max(0.0, whole - total(line.padding, line.across));
    for (auto& item : items) {
        if (line.justify) {
            item.resize(line.across, inner);
        } else if (isSet(percentOf(item, line.across))) {
            resizeToPercent(item, line.across, inner);
        }
    }
}

double lengthOf(const Line& line, Items items) {
    // A run of items of size 0 yields just the gaps; the real sizes, which may all differ, are
    // added below.
    double length = total(line.padding, line.along) + lengthOfRun(static_cast<int>(items.size()), 0, line.gap);
    for (const auto& item : items) length += item.size(line.along);
    return length;
}

/// An item that its limits keep from taking its share drops out, and the others share what is then left.
void shareSpareRoom(const Line& line, Items items, double whole) {
    const Axis axis = line.along;
    std::vector<LayoutItem*> flexible;
    double spare = whole - lengthOf(line, items);
    double percents = 0;
    for (auto& item : items) {
        if (!isSet(percentOf(item, axis))) continue;
        flexible.push_back(&item);
        // `lengthOf` has counted the present size of the flexible items, so it is given back. With
        // 300 in all, a fixed item of 100 and a flexible one of 50, the spare room is 150 + 50 =
        // 200.
        spare += item.size(axis);
        percents += percentOf(item, axis);
    }
    // Percentages that add up to less than 100 leave room unused: 25 and 25 take a quarter each.
    // Those above are scaled down: 100 and 100 take half each.
    percents = std::max(percents, FULL_PERCENT);

    const auto shareOf = [&](const LayoutItem* item) {
        // The sum can fall to 0 when the limited items have dropped out and only items with 0
        // percent remain.
        return percents > 0 ? std::max(0.0, spare) * percentOf(*item, axis) / percents : 0;
    };
    const auto isLimited = [&](const LayoutItem* item) {
        return item->limits(axis).clamp(shareOf(item)) != shareOf(item);
    };
    // The search starts over after each removal, because the shares of the others change and
    // `erase` invalidates the iterator. With 200 spare and two items at 50 percent, one with a
    // maximum of 60 takes 60; the other then gets 140 * 50 / 50 = 140.
    for (auto limited = std::ranges::find_if(flexible, isLimited); limited != flexible.end();
         limited = std::ranges::find_if(flexible, isLimited)) {
        LayoutItem& item = **limited;
        item.resize(axis, item.limits(axis).clamp(shareOf(&item)));
        spare -= item.size(axis);
        percents -= percentOf(item, axis);
        flexible.erase(limited);
    }
    for (auto* item : flexible) item->resize(axis, shareOf(item));
}

Arrangement arrangeLine(const Line& line, Items items, const Room& room) {
    const Extent& along = room[line.along];
    const Extent& across = room[line.across];
    // Known sides are applied before anything is measured: the width given to wrapped text decides
    // its height.
    if (isSet(across.fixed)) stretchAcross(line, items, across.fixed);
    if (isSet(along.fixed)) shareSpareRoom(line, items, along.fixed);

    Pair content{};
    Pair box{};
    content[line.across] = largestSize(items, line.across) + total(line.padding, line.across);
    box[line.across] = across.resolve(content[line.across]);
    // Without a fixed side the largest item sets the measure, and the others are stretched to it
    // only now. The length along the line is taken after this, as stretching may have changed it.
    if (!isSet(across.fixed)) stretchAcross(line, items, box[line.across]);
    content[line.along] = lengthOf(line, items);
    box[line.along] = along.resolve(content[line.along]);

    // Content that is longer than the box has no spare room and starts at the leading padding,
    // whatever the alignment.
    const double spare = std::max(0.0, box[line.along] - content[line.along]);
    const double inner = box[line.across] - total(line.padding, line.across);
    double next = before(line.padding, line.along) + spare * line.alongShare;
    for (auto& item : items) {
        item.moveTo(line.along, next);
        item.moveTo(line.across,
                    before(line.padding, line.across) + (inner - item.size(line.across)) * line.acrossShare);
        next += item.size(line.along) + line.gap;
    }
    return {toSize(box), toSize(content)};
}

// Justify counts only across the line. Along it, `leadingShare` gives 0, so the items stand at the
// start.
Arrangement arrangeBy(const HorizontalLayout& row, Items items, const Room& room) {
    return arrangeLine({X, Y, row.gap, row.padding, leadingShare(row.horizontalAlign), leadingShare(row.verticalAlign),
                        row.verticalAlign == VAlign::Justify},
                       items, room);
}

Arrangement arrangeBy(const VerticalLayout& column, Items items, const Room& room) {
    return arrangeLine({Y, X, column.gap, column.padding, leadingShare(column.verticalAlign),
                        leadingShare(column.horizontalAlign), column.horizontalAlign == HAlign::Justify},
                       items, room);
}

// Tiles

int columnCount(const TiledRowsLayout& tiles, int itemCount, double tileWidth, const Extent& width) {
    // Widths that come out of a scale or a percentage miss an exact fit by a rounding error.
    constexpr double FIT_TOLERANCE = 1e-6;
    // Counting an empty group as one item keeps the result at 1 or more, on which the division
    // into rows relies.
    const int wanted = tiles.requestedColumnCount > 0 ? tiles.requestedColumnCount : std::max(itemCount, 1);
    const double step = tileWidth + tiles.gap;
    if (step <= 0) return wanted;
    // Without a fixed width the maximum decides. If that is unlimited too, the wanted number of
    // columns stands side by side.
    const double inner = valueOr(width.fixed, width.max) - tiles.padding.horizontal();
    // The last column has no gap after it, so one gap is added to the room: 100 wide with tiles of
    // 30 and gap 5 gives 105 / 35 = 3 columns.
    const double fitting = std::floor((inner + tiles.gap) / step + FIT_TOLERANCE);
    return numbers::toInt32(std::clamp<double>(fitting, 1, wanted));
}

Arrangement arrangeBy(const TiledRowsLayout& tiles, Items items, const Room& room) {
    const Size tile{tiles.tile.width > 0 ? tiles.tile.width : largestSize(items, X),
                    tiles.tile.height > 0 ? tiles.tile.height : largestSize(items, Y)};
    const int count = static_cast<int>(items.size());
    const int columns = columnCount(tiles, count, tile.width, room[X]);
    // Rounds up, so that a partly filled last row counts: 7 items in 3 columns make (7 + 2) / 3 =
    // 3 rows.
    const int rows = (count + columns - 1) / columns;
    const auto heightOf = [&](int rowCount) {
        return lengthOfRun(rowCount, tile.height, tiles.gap) + tiles.padding.vertical();
    };
    const Size content{lengthOfRun(columns, tile.width, tiles.gap) + tiles.padding.horizontal(), heightOf(rows)};
    // The requested row count shortens or lengthens only the box. The content still covers all
    // rows, so the rest can be scrolled to.
    const Size box{room[X].resolve(content.width),
                   room[Y].resolve(heightOf(tiles.requestedRowCount > 0 ? tiles.requestedRowCount : rows))};

    const double left =
        tiles.padding.left + std::max(0.0, box.width - content.width) * leadingShare(tiles.horizontalAlign);
    const double top =
        tiles.padding.top + std::max(0.0, box.height - content.height) * leadingShare(tiles.verticalAlign);
    for (int index = 0; index < count; ++index) {
        auto& item = items[index];
        const int column = index % columns;
        const int row = index / columns;
        // Items keep their size and are aligned inside the tile; one that is larger than a given
        // tile sticks out of it.
        item.moveTo(X, left + column * (tile.width + tiles.gap) +
                           (tile.width - item.size(X)) * leadingShare(tiles.tileHorizontalAlign));
        item.moveTo(Y, top + row * (tile.height + tiles.gap) +
                           (tile.height - item.size(Y)) * leadingShare(tiles.tileVerticalAlign));
    }
    return {box, content};
}

}  // namespace

// AUTO does not equal itself, which is how `isSet` detects it, so a plain comparison would tell
// two untouched values apart. `isEmpty` depends on this too.
bool LayoutData::operator==(const LayoutData& other) const {
    using numbers::same;
    return same(top, other.top) && same(right, other.right) && same(bottom, other.bottom) && same(left, other.left) &&
           same(centerX, other.centerX) && same(centerY, other.centerY) && same(percentWidth, other.percentWidth) &&
           same(percentHeight, other.percentHeight);
}

Arrangement arrange(const Layout& layout, std::span<LayoutItem> items, const Room& room) {
    return std::visit([&](const auto& rules) { return arrangeBy(rules, items, room); }, layout);
}

}  // namespace controls

/*
 * Arranges the children by a layout and takes the resulting box as the group's own measured size.
 * Children and siblings that change only mark the layout invalid; the work happens in draw, which
 * calls arrangeChildren and then stores the box, the clip rectangle and the content size. A child
 * raised by drawAbove is last in the display list, so arrangeChildren first rebuilds the order
 * that the layout should see.
 */
#include "platform/controls/LayoutGroup.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.h"

namespace controls {

namespace {

constexpr Invalid NEEDS_LAYOUT = Invalid::Layout | Invalid::Size | Invalid::Styles;

}  // namespace

void LayoutGroup::setClipContent(bool clip) {
    // Turning clipping off has to drop the rectangle here, because draw sets one only while
    // clipping is on.
    if (setAndInvalidate(clipContent_, clip, Invalid::Layout) && !clip) setClipRect({});
}

void LayoutGroup::fillStage() {
    fillsStage_ = true;
    takeStageSize();
}

void LayoutGroup::addedToStage() {
    takeStageSize();
    Control::addedToStage();
}

// Runs from fillStage, addedToStage and the stage's own resize. Whichever of the first two comes
// later finds both the flag and the stage, so their order does not matter.
void LayoutGroup::takeStageSize() {
    if (!fillsStage_ || !stage()) return;
    stage()->onResize.add(bind(this, &LayoutGroup::takeStageSize));
    setSize(stage()->stageWidth(), stage()->stageHeight());
}

void LayoutGroup::draw() {
    if (!isInvalid(NEEDS_LAYOUT)) return;
    markHandled(Invalid::Layout);
    // While this is set, childLayoutChanged ignores the children that the arrangement itself
    // resizes; otherwise the group would invalidate itself in its own draw.
    arranging_ = true;
    const Arrangement arrangement = arrangeChildren(room());
    arranging_ = false;

    setMeasuredSize(arrangement.box);
    if (clipContent_) setClipRect(localBounds());
    // The new size is stored before the event, so listeners already read it from contentSize.
    if (std::exchange(contentSize_, arrangement.content) != arrangement.content) onContentResize.emit();
}

void LayoutGroup::drawAbove(display::DisplayObject& child) {
    const int place = childIndex(child);
    if (place < 0) throw std::invalid_argument("drawAbove: not a child of this group");
    std::erase_if(drawnAbove_, [&child](const auto& entry) { return entry.first.get() == &child; });
    drawnAbove_.emplace_back(Weak<display::DisplayObject>(&child), place);
    setChildIndex(child, numChildren() - 1);
}

Arrangement LayoutGroup::arrangeChildren(const Room& room) {
    std::vector<LayoutItem> items;
    // A child may add or remove siblings while it is validated.
    std::vector<Ref<display::DisplayObject>> order(children());
    // Entries of children that are gone or have left the group go first, so the search below finds
    // each remaining one and its iterator can be dereferenced.
    std::erase_if(drawnAbove_, [this](const auto& entry) {
        const auto* child = entry.first.get();
        return !child || childIndex(*child) < 0;
    });
    for (const auto& [raised, place] : drawnAbove_) {
        const auto* wanted = raised.get();
        const auto at =
            std::find_if(order.begin(), order.end(), [wanted](const auto& each) { return each.get() == wanted; });
        Ref<display::DisplayObject> kept = *at;
        order.erase(at);
        // With children A, B, C, raising A stores place 0 and gives the display order B, C, A; A
        // is taken from the end and put back at 0. The place is capped for when siblings have
        // left: place 3 with two others remaining becomes 2, the end.
        order.insert(order.begin() + std::min<std::ptrdiff_t>(place, std::ssize(order)), kept);
    }
    for (const auto& child : order) {
        auto* control = dynamic_cast<Control*>(child.get());
        if (control && !control->includeInLayout()) continue;
        items.emplace_back(*child);
    }
    return arrange(layout_, items, room);
}

void LayoutGroup::childLayoutChanged(Control& child) {
    if (!arranging_ && child.includeInLayout()) invalidate(Invalid::Layout);
}

void LayoutGroup::childAdded(display::DisplayObject&) {
    invalidate(Invalid::Layout);
}
void LayoutGroup::childRemoved(display::DisplayObject&) {
    invalidate(Invalid::Layout);
}
void LayoutGroup::childrenReordered() {
    invalidate(Invalid::Layout);
}

}  // namespace controls

#include "platform/controls/LayoutGroup.h"

#include "platform/display/Stage.h"

namespace controls {

namespace {

constexpr Invalid NEEDS_LAYOUT = Invalid::Layout | Invalid::Size | Invalid::Styles;

}  // namespace

void LayoutGroup::setClipContent(bool clip) {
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

void LayoutGroup::takeStageSize() {
    if (!fillsStage_ || !stage()) return;
    stage()->onResize.add(bind(this, &LayoutGroup::takeStageSize));
    setSize(stage()->stageWidth(), stage()->stageHeight());
}

void LayoutGroup::draw() {
    if (!isInvalid(NEEDS_LAYOUT)) return;
    markHandled(Invalid::Layout);
    arranging_ = true;
    const Arrangement arrangement = arrangeChildren(room());
    arranging_ = false;

    setMeasuredSize(arrangement.box);
    if (clipContent_) setClipRect(localBounds());
    if (std::exchange(contentSize_, arrangement.content) != arrangement.content) onContentResize.emit();
}

Arrangement LayoutGroup::arrangeChildren(const Room& room) {
    std::vector<LayoutItem> items;
    // A child may add or remove siblings while it is validated.
    for (const auto& child : std::vector(children())) {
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

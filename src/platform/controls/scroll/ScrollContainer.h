#pragma once

#include "platform/controls/scroll/Scroller.h"

namespace controls {

/// A layout group that scrolls. Its children live in `content()`, to which the usual calls are passed on; seen as a
/// plain `display::Container` it shows its own parts instead, so hand out `content()` where a parent is wanted.
class ScrollContainer : public Scroller {
public:
    explicit ScrollContainer(Layout layout = {}) : Scroller(*make<LayoutGroup>(layout)) {}

    using Scroller::content;

    int numChildren() const { return content().numChildren(); }
    const std::vector<Ref<DisplayObject>>& children() const { return content().children(); }
    DisplayObject& childAt(int index) const { return content().childAt(index); }
    DisplayObject* childByName(std::string_view name) const { return content().childByName(name); }
    int childIndex(const DisplayObject& child) const { return content().childIndex(child); }
    void addChild(DisplayObject& child) { content().addChild(child); }
    void addChildAt(DisplayObject& child, int index) { content().addChildAt(child, index); }
    void removeChild(DisplayObject& child, bool andDispose = false) { content().removeChild(child, andDispose); }
    void removeChildAt(int index, bool andDispose = false) { content().removeChildAt(index, andDispose); }
    void removeChildren(bool andDispose = false) { content().removeChildren(andDispose); }
    void setChildIndex(DisplayObject& child, int index) { content().setChildIndex(child, index); }

protected:
    display::Container& childHost() override { return content(); }
    const std::type_info& styleKind() const override { return typeid(ScrollContainer); }
};

}  // namespace controls

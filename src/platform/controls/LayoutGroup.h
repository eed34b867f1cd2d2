#pragma once

#include "platform/controls/Control.h"

namespace controls {

/// A control that arranges its children by a layout, and does so again when one of them comes, goes or changes its
/// size. Children that are no controls take part with the size that they have at that moment.
///
///     auto row = add<LayoutGroup>({.right = 5, .centerY = 0}, HorizontalLayout{.gap = 5});
///     row->add<Label>("small_bold", text);
class LayoutGroup : public Control {
public:
    explicit LayoutGroup(Layout layout = {}) : layout_(layout) {}

    const Layout& layout() const { return layout_; }
    virtual void setLayout(const Layout& layout) { setAndInvalidate(layout_, layout, Invalid::Layout); }
    /// Cuts off what reaches beyond the group's box.
    void setClipContent(bool clip);
    /// Keeps the group as large as the stage: for the root of the display list.
    void fillStage();

    /// Draws the child above all its siblings, so that what it lets out over them (an opened list) shows and takes the
    /// touches, while the layout keeps it in the place that it has now.
    void drawAbove(display::DisplayObject& child);

    /// What the children covered in the last layout, which may be more than the group's box.
    Size contentSize() const { return contentSize_; }
    Event<> onContentResize;

protected:
    /// Lays the children out. Overrides change the children before they call it, and read their boxes afterwards.
    void draw() override;
    virtual Arrangement arrangeChildren(const Room& room);

    void childLayoutChanged(Control& child) override;
    void childAdded(display::DisplayObject& child) override;
    void childRemoved(display::DisplayObject& child) override;
    void childrenReordered() override;
    void addedToStage() override;

private:
    void takeStageSize();

    Layout layout_;
    /// Children drawn above their siblings, with the place that each keeps in the layout.
    std::vector<std::pair<Weak<display::DisplayObject>, int>> drawnAbove_;
    Size contentSize_;
    bool clipContent_ = false;
    bool fillsStage_ = false;
    bool arranging_ = false;
};

}  // namespace controls

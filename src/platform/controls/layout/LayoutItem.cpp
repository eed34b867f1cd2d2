/*
 * Keeps a child's box by the corner at its local origin, as the layouts reckon it, and passes
 * moves and resizes on to the display object, whose x and y mark the pivot instead. An item built
 * from a plain size has no object, so its changes end in the cached values.
 */
#include "platform/controls/Control.h"

namespace controls {

LayoutItem::LayoutItem(display::DisplayObject& object) : object_(&object), control_(dynamic_cast<Control*>(&object)) {
    readSize();
    position_ = {object.x() - pivotOffset(X), object.y() - pivotOffset(Y)};
    if (!control_) return;
    data_ = control_->layoutData();
    limits_ = {Extent{AUTO, control_->minWidth(), control_->maxWidth()},
               Extent{AUTO, control_->minHeight(), control_->maxHeight()}};
}

LayoutItem::LayoutItem(Size size, const LayoutData& data) : data_(data), size_{size.width, size.height} {}

void LayoutItem::moveTo(Axis axis, double position) {
    position_[axis] = position;
    if (!object_) return;
    if (axis == X) {
        object_->setX(position + pivotOffset(X));
    } else {
        object_->setY(position + pivotOffset(Y));
    }
}

void LayoutItem::resize(Axis axis, double size) {
    size_[axis] = size;
    if (!object_) return;
    if (axis == X) {
        object_->setWidth(size);
    } else {
        object_->setHeight(size);
    }
    // Both sides are read back, so that later steps count with the size the object really took.
    readSize();
}

void LayoutItem::readSize() {
    if (control_) control_->validate();
    size_ = {object_->width(), object_->height()};
}

// With a pivot of 10 at scale 2 the offset is 20, so an object at x 50 has its box at 30.
double LayoutItem::pivotOffset(Axis axis) const {
    return axis == X ? object_->pivotX() * object_->scaleX() : object_->pivotY() * object_->scaleY();
}

}  // namespace controls

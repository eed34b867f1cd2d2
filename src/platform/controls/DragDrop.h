#pragma once

#include "platform/display/DisplayObject.h"

namespace display {
struct Touch;
}

namespace controls {

/// What is being dragged, under the name of a format by which targets recognise it.
struct DragData {
    std::string format;
    Ref<Object> value;

    /// Null for another format.
    template <class T>
    T* as(std::string_view wantedFormat) const {
        return format == wantedFormat ? dynamic_cast<T*>(value.get()) : nullptr;
    }
};

/// Mixed into a view that starts drags.
class DragSource : public virtual Object {
public:
    /// The drag is over; with whether it was dropped.
    Event<bool> onDragComplete;
};

/// Mixed into a display object that takes drops. Of nested targets only the innermost one is told of a drag.
class DropTarget : public virtual Object {
public:
    /// The place to call `DragDropManager::acceptDrag`.
    Event<DragData> onDragEnter;
    /// The finger has left, the drag was cancelled, or it ended here without being accepted.
    Event<DragData> onDragExit;
    /// With the finger's place in the target's coordinates.
    Event<DragData, display::Point> onDragDrop;
};

/// Runs the one drag that can be under way.
class DragDropManager {
public:
    /// Cancels a running drag. The avatar follows the finger at `avatarOffset` as a pop-up; at the end it is taken
    /// off display, but not disposed.
    static void startDrag(DragSource& source, const display::Touch& touch, DragData data,
                          display::DisplayObject* avatar = nullptr, display::Point avatarOffset = {});
    /// Lets the drag be dropped on the target until it leaves. False unless the drag is over that target.
    static bool acceptDrag(DropTarget& target);
    static void cancelDrag();
    static bool isDragging();
};

}  // namespace controls

/*
 * Looks up fingers in a touch event and converts their stage positions into an object's own
 * coordinates.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"

namespace display {

Point Touch::location(const DisplayObject& space) const {
    return space.globalToLocal(position);
}

Point Touch::previousLocation(const DisplayObject& space) const {
    return space.globalToLocal(previousPosition);
}

bool Touch::isTouching(const DisplayObject& object) const {
    return lists::contains(chain, &object);
}

// The pointer leads into the event's own list, so it must not outlive the event. All the given
// conditions have to hold for the same touch; null means that none fits.
const Touch* TouchEvent::touch(const DisplayObject& object, std::optional<TouchPhase> phase, int id) const {
    for (const Touch& touch : touches_) {
        if (touch.isTouching(object) && (!phase || touch.phase == phase) && (id == ANY_ID || touch.id == id)) {
            return &touch;
        }
    }
    return nullptr;
}

const Touch* TouchEvent::touchById(int id) const {
    for (const Touch& touch : touches_) {
        if (touch.id == id) return &touch;
    }
    return nullptr;
}

}  // namespace display

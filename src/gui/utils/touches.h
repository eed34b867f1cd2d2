#pragma once

#include "platform/display/Touch.h"

namespace gui {

/// Whether a finger has come down strictly outside the box, in stage coordinates: what closes a pop-out container.
inline bool beganOutside(const display::TouchEvent& event, const display::Rect& box) {
    for (const auto& touch : event.touches()) {
        if (touch.phase != display::TouchPhase::Began) continue;
        const display::Point at = touch.position;
        if (at.x < box.x || at.y < box.y || at.x > box.x + box.width || at.y > box.y + box.height) return true;
    }
    return false;
}

}  // namespace gui

#pragma once

#include "assets/Scale.h"
#include "platform/controls/scroll/Scroller.h"

namespace gui {

/// Gives a scroller the drag threshold and the deceleration that all of the game's scrollers share.
inline void useGameScrolling(controls::Scroller& scroller) {
    scroller.setMinimumDragDistance(assets::Scale::SCROLLER_MINIMUM_DRAG_DIST);
    scroller.setDecelerationRate(assets::Scale::SCROLLER_DECELERATION_RATE);
}

}  // namespace gui

#pragma once

// What nearly every view is built from, usable in `gui` without qualification. See docs/controls.md.

#include "assets/AtlasImageLoader.h"
#include "kernel/Signal.h"
#include "kernel/vo/fwd.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/LayoutGroup.h"
#include "platform/display/Touch.h"

namespace gui {

using namespace controls;

using assets::AtlasImageLoader;
using display::DisplayObject;
using display::Point;
using display::Rect;
using display::Touch;
using display::TouchEvent;
using display::TouchPhase;
using kernel::Signal;

/// The second argument of an `AtlasImageLoader` that fills its box in nine slices instead of keeping its shape.
inline constexpr bool SCALED = true;

}  // namespace gui

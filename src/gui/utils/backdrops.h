#pragma once

// Background skins that many views share.

#include "platform/controls/LayoutGroup.h"
#include "platform/display/Quad.h"

namespace gui {

Ref<display::Quad> makeBlackBackdrop(double alpha);
/// The tiled pattern under a vignette that fills a screen.
Ref<controls::LayoutGroup> makeScreenBackdrop();

}  // namespace gui

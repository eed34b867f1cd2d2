#pragma once

// What the files of `LocationIconProvider` share: the scale of the stage artwork, the pace of its animations, and the
// fades of the unlock sequence. Each layer's own places and sizes are named beside its build.

#include "gui/components/map/LocationIconProvider.h"

namespace assets {
class AtlasImage;
}
namespace kernel {
class CombatLocationVO;
class StageVO;
}  // namespace kernel

namespace gui::locationIcon {

/// Every place and size of the art below is given in the artwork's own units and drawn at this scale.
inline constexpr double S = LocationIconProvider::SCALE_FACTOR;
/// The frame rate of the locations' animations and of the rest's clock.
inline constexpr double MOVIE_FPS = 30;
/// When the texts and their plates fade in or out in the unlock sequence, and for how long.
inline constexpr double TEXT_FADE_DELAY = 0.5;
inline constexpr double TEXT_FADE_TIME = 0.4;

kernel::CombatLocationVO* asCombat(kernel::LocationVO* location);
kernel::StageVO* asStage(kernel::LocationVO* location);

/// A hidden picture added to `parent`, at that scale and place.
Ref<assets::AtlasImage> image(display::Container& parent, const std::string& texture, double scale = S, double x = 0,
                              double y = 0);
/// Shows the object and fades it in, within the unlock sequence.
void fadeIn(DisplayObject& object, double delay, double time);
/// Fades the object out and hides it, within the unlock sequence.
void fadeOut(DisplayObject& object, double delay, double time);

}  // namespace gui::locationIcon

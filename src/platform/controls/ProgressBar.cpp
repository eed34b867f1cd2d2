/*
 * Stretches the fill skin to the bar's full height and to the fraction of its width given by the
 * value: 0.25 of 200 fills 50.
 */
#include "platform/controls/ProgressBar.h"

namespace controls {

void ProgressBar::setFillSkin(display::DisplayObject* skin) {
    // An unchanged skin must stop here, or it would be disposed below and then added again.
    if (!setStyled(fill_, Skin(skin))) return;
    removeChildren(true);
    if (skin) addChild(*skin);
}

void ProgressBar::draw() {
    setMeasuredSize(fill_.value.naturalSize());
    fill_.value.stretch({actualWidth() * value_, actualHeight()});
}

}  // namespace controls

/*
 * Gives the map icon's layers their casts, their pictures and their fades. Pictures start hidden,
 * so a later refresh decides which of them appear. Both fades stop the object's running tweens
 * before they set its alpha, so an older fade cannot work against the new one.
 */
#include "gui/components/map/LocationIconArt.h"

#include "assets/AtlasImage.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/tween/Tween.h"

namespace gui::locationIcon {

kernel::CombatLocationVO* asCombat(kernel::LocationVO* location) {
    return dynamic_cast<kernel::CombatLocationVO*>(location);
}

kernel::StageVO* asStage(kernel::LocationVO* location) {
    return dynamic_cast<kernel::StageVO*>(location);
}

Ref<assets::AtlasImage> image(display::Container& parent, const std::string& texture, double scale, double x,
                              double y) {
    const auto picture = parent.add<assets::AtlasImage>(texture);
    picture->setScale(scale);
    picture->setPosition(x, y);
    picture->setVisible(false);
    return picture;
}

void fadeIn(DisplayObject& object, double delay, double time) {
    tween::killTweensOf(object);
    // A late start is pulled forward so that the fade still ends within the unlock sequence: the
    // delay plus the time stays within its duration.
    delay = std::min(delay, LocationIconProvider::UNLOCK_ANIMATION_DURATION - time);
    object.setAlpha(0);
    object.setVisible(true);
    tween::to(object, time, {tween::alpha(1)}, {.delay = delay});
}

void fadeOut(DisplayObject& object, double delay, double time) {
    tween::killTweensOf(object);
    delay = std::min(delay, LocationIconProvider::UNLOCK_ANIMATION_DURATION - time);
    object.setAlpha(1);
    object.setVisible(true);
    // Held weakly, as the object may be gone when the fade ends.
    const Weak<DisplayObject> faded(&object);
    tween::to(object, time, {tween::alpha(0)}, {.delay = delay, .onComplete = unowned([faded] {
                                                                    if (!faded) return;
                                                                    faded->setVisible(false);
                                                                    // Once hidden, the object is made opaque again, so a
                                                                    // plain `setVisible(true)` is enough to show it
                                                                    // later.
                                                                    faded->setAlpha(1);
                                                                })});
}

}  // namespace gui::locationIcon

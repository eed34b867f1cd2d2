/*
 * Fades a centred animation in and out. fadeIn() attaches it to a parent and has the frame
 * scheduler run its clip; leave() undoes both once a fade-out has ended.
 */
#include "mobile/network/NetStatusIcon.h"

#include "assets/Asset.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace mobile {
namespace {

constexpr double WIDTH = 72;
constexpr double HEIGHT = 66;
constexpr double ICON_ALPHA_DURATION = 0.25;

}  // namespace

NetStatusIcon::NetStatusIcon()
    : clip_(add<display::MovieClip>(assets::Asset::getTextures("hud/movies/wireless_icon_0"))) {
    setTouchable(false);
}

void NetStatusIcon::fadeIn(display::Container& root) {
    // A fade-out still running would otherwise end in leave() and take the icon off again.
    tween::killTweensOf(*this);
    setAlpha(0);
    root.addChild(*this);
    display::FrameScheduler::instance().add(*clip_);
    tween::to(*this, ICON_ALPHA_DURATION, {tween::alpha(1)});
}

void NetStatusIcon::fadeOut() {
    if (!parent()) return;
    tween::killTweensOf(*this);
    // The time shrinks with the opacity left, so the speed stays the same: from 0.5 it takes 0.125
    // seconds.
    tween::to(*this, alpha() * ICON_ALPHA_DURATION, {tween::alpha(0)},
              {.onComplete = bind(this, &NetStatusIcon::leave)});
}

void NetStatusIcon::addedToStage() {
    stage()->onResize.add(bind(this, &NetStatusIcon::centre));
    centre();
}

void NetStatusIcon::removedFromStage() {
    stage()->onResize.remove(bind(this, &NetStatusIcon::centre));
}

void NetStatusIcon::centre() {
    // On a stage 1024 wide, x is (1024 - 72) / 2 = 476.
    setPosition((stage()->stageWidth() - WIDTH) / 2, (stage()->stageHeight() - HEIGHT) / 2);
}

void NetStatusIcon::leave() {
    display::FrameScheduler::instance().remove(*clip_);
    removeFromParent();
}

}  // namespace mobile

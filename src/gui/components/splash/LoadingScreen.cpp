/*
 * Covers the interface with a black backdrop and a small looping clip, and reports each touch that
 * begins through onInfo. The frame scheduler drives the clip from initialize() until dispose(),
 * which stores the frame reached in a static for the next screen to start from.
 */
#include "gui/components/splash/LoadingScreen.h"

#include "assets/Asset.h"
#include "gui/utils/backdrops.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/tween/Animation.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr auto ANIMATION_FRAMES = "hud/movies/Loading_000";
constexpr double ANIMATION_SIZE = 26;
constexpr double FRAMES_PER_SECOND = 25;
constexpr double FADE_IN_DELAY = 0.5;
constexpr double FADE_IN_SECONDS = 0.25;
constexpr double DIMMED_ALPHA = 0.1;

}  // namespace

int LoadingScreen::lastFrame = 0;
const core::OnReset LoadingScreen::forgetLastFrame([] { lastFrame = 0; });

LoadingScreen::LoadingScreen() : LayoutGroup(AnchorLayout{}) {
    setLayoutData(fill());
}

void LoadingScreen::initialize() {
    LayoutGroup::initialize();
    background_ = makeBlackBackdrop(backgroundAlpha());
    setBackgroundSkin(background_);

    const auto box = add<LayoutGroup>(centered(), AnchorLayout{});
    box->setWidth(ANIMATION_SIZE);
    box->setHeight(ANIMATION_SIZE);
    const display::TextureList frames = assets::Asset::getTextures(ANIMATION_FRAMES);
    if (!frames.empty()) {
        animation_ = make<display::MovieClip>(frames, FRAMES_PER_SECOND);
        // The remainder keeps the stored frame within this clip: frame 14 of an earlier one
        // becomes frame 2 in a clip of 12.
        animation_->setCurrentFrame(lastFrame % animation_->numFrames());
        animation_->setAlpha(0);
        box->addChild(*animation_);
        display::FrameScheduler::instance().add(*animation_);
        // The clip already runs while invisible; it begins to appear after 0.5 seconds and is
        // opaque after 0.75.
        tween::to(*animation_, FADE_IN_SECONDS, {tween::alpha(1)}, {.delay = FADE_IN_DELAY});
    }
    onTouch.add(bind(this, &LoadingScreen::handleTouch));
    onInitialized.execute();
}

void LoadingScreen::dispose() {
    onTouch.remove(bind(this, &LoadingScreen::handleTouch));
    if (animation_) {
        // The tween and the scheduler both work on the clip, so both are detached before the base
        // class disposes the view.
        tween::killTweensOf(*animation_);
        lastFrame = animation_->currentFrame();
        display::FrameScheduler::instance().remove(*animation_);
    }
    onInitialized.dispose();
    onInfo.dispose();
    LayoutGroup::dispose();
}

void LoadingScreen::setHideAll(bool hideAll) {
    hideAll_ = hideAll;
    // Before initialize() there is no backdrop; the flag is then only stored, and initialize()
    // reads it through backgroundAlpha().
    if (background_) background_->setAlpha(backgroundAlpha());
}

double LoadingScreen::backgroundAlpha() const {
    return hideAll_ ? 1 : DIMMED_ALPHA;
}

void LoadingScreen::handleTouch(TouchEvent& event) {
    if (event.touch(*this, TouchPhase::Began)) onInfo.execute();
}

}  // namespace gui

/*
 * Shows loading progress over the start picture, with sounds for its coming and going. The setters
 * may be called before initialize(): they store their values, the refresh methods return while
 * their parts are missing, and initialize() applies what was stored. Reducing fades the three
 * visible parts out and then hides them.
 */
#include "gui/components/splash/SplashScreen.h"

#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/splash/SplashParts.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/log/DebugUtils.h"
#include "platform/tween/Animation.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr auto SOUND_CREATION = "splash_screen_creation";
constexpr auto SOUND_DESTRUCTION = "splash_screen_destruction";
constexpr auto SOUND_AMBIENT = "splash_screen";

}  // namespace

SplashScreen::SplashScreen() {
    setLayout(AnchorLayout{});
    setLayoutData(fill());
    kernel::DebugUtils::addTimeLogConstruct(this);
}

void SplashScreen::initialize() {
    LayoutGroupLocaled::initialize();
    const SplashParts parts = SplashParts::addTo(*this);
    background_ = parts.background;
    logoArea_ = parts.logoArea;
    strip_ = parts.strip;
    bar_ = parts.bar;
    label_ = parts.label;

    // A reduction asked for before the parts existed had nothing to fade, so they are hidden at
    // once.
    if (reduce_) hideReducedContent();
    refreshBar();
    refreshPercentage();
    GuiSounds::playFX(SOUND_CREATION);
    GuiSounds::playAmbient(SOUND_AMBIENT);
}

void SplashScreen::dispose() {
    // Only a splash that was initialized has started the ambient sound, and a second dispose()
    // must not play the closing effect again.
    if (isInitialized() && !isDisposed()) {
        GuiSounds::playFX(SOUND_DESTRUCTION);
        GuiSounds::stopAmbient(SOUND_AMBIENT);
        // A fade still running would otherwise call hideReducedContent() on a disposed screen.
        for (const DisplayObject* part : content()) tween::killTweensOf(*part);
    }
    LayoutGroupLocaled::dispose();
}

void SplashScreen::draw() {
    if (background_) SplashParts::coverHeight(*background_, actualHeight());
    LayoutGroupLocaled::draw();
}

void SplashScreen::setCurrent(double current) {
    current_ = current;
    refreshBar();
    refreshPercentage();
}

void SplashScreen::setMax(double max) {
    max_ = max;
    refreshBar();
    refreshPercentage();
}

void SplashScreen::setReduce(bool reduce) {
    if (reduce == reduce_) return;
    reduce_ = reduce;
    if (!background_) return;
    if (reduce) {
        for (DisplayObject* part : content()) {
            // The three fades last equally long, so the background's alone carries the callback,
            // which hides all the parts together.
            tween::to(*part, REDUCE_SECONDS, {tween::alpha(0)},
                      {.onComplete =
                           part == background_.get() ? bind(this, &SplashScreen::hideReducedContent) : Callback<>()});
        }
    } else {
        for (DisplayObject* part : content()) {
            // The parts were hidden at the end of the fade out and must be visible again for the
            // fade in to be seen.
            part->setVisible(true);
            tween::to(*part, REDUCE_SECONDS, {tween::alpha(1)});
        }
    }
}

std::vector<DisplayObject*> SplashScreen::content() const {
    if (!background_) return {};
    return {background_.get(), logoArea_.get(), strip_.get()};
}

void SplashScreen::hideReducedContent() {
    for (DisplayObject* part : content()) part->setVisible(false);
}

void SplashScreen::refreshBar() {
    if (!bar_) return;
    // A value that is not a number is held back, and the bar keeps the one it had.
    if (!std::isnan(current_)) bar_->setCurrent(current_);
    if (!std::isnan(max_)) bar_->setMax(max_);
}

void SplashScreen::refreshPercentage() {
    // Without a maximum there is no percentage to show. With one, 30 of 120 gives 25.
    if (!label_ || std::isnan(max_)) return;
    label_->setText(localized("generic", "percent", {numbers::round(current_ / max_ * 100)}));
}

}  // namespace gui

/*
 * Shows the splash picture, bar and percentage for the latest progress state it was handed, and
 * holds the loading music. A state may come before the parts exist: it is kept, and initialize()
 * draws it once they do, then runs onReady. At the end dispose() stops the music and runs onGone.
 */
#include "shell/view/StartupSplash.h"

#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/splash/SplashParts.h"
#include "kernel/sound/SimplePackedSound.h"
#include "kernel/startup/SplashBar.h"

namespace shell {
namespace {

using kernel::SplashBar;

constexpr auto LOADING_MUSIC = "sounds/ambient_app_loading.mp3";

}  // namespace

StartupSplash::StartupSplash() {
    music_ = make<kernel::SimplePackedSound>("ambient", LOADING_MUSIC);
    setLayout(gui::AnchorLayout{});
    setLayoutData(gui::fill());
}

void StartupSplash::dispose() {
    if (music_) music_->stop();
    onGone.execute();
    gui::LayoutGroupLocaled::dispose();
}

void StartupSplash::initialize() {
    gui::LayoutGroupLocaled::initialize();
    const gui::SplashParts parts = gui::SplashParts::addTo(*this);
    background_ = parts.background;
    bar_ = parts.bar;
    label_ = parts.label;
    bar_->setMax(SplashBar::TOTAL_AMOUNT);
    drawProgress();
    // Comes last, so whoever is told finds the parts built and the current state drawn.
    onReady.execute();
}

void StartupSplash::draw() {
    // A turn of the window during the sign-in leaves no band above the picture.
    if (background_) gui::SplashParts::coverHeight(*background_, actualHeight());
    gui::LayoutGroupLocaled::draw();
}

void StartupSplash::showProgress(const StartupProgressState& progress) {
    progress_ = progress;
    // bar_ and label_ are set in initialize(), so an earlier call may only store the state.
    if (isInitialized()) drawProgress();
}

void StartupSplash::drawProgress() {
    bar_->setCurrent(progress_.amount);
    bar_->setVisible(!progress_.hidden);
    // The label shows once the theme can draw it.
    label_->setVisible(progress_.percentShown && !progress_.hidden);
    if (!progress_.percentShown) return;
    const double percent = numbers::round(progress_.amount / SplashBar::TOTAL_AMOUNT * 100);
    // Until percentLocalized is set, the number gets a plain percent sign and no text bundle is
    // asked.
    label_->setText(progress_.percentLocalized ? kernel::localized("generic", "percent", {percent})
                                               : numbers::toText(percent) + "%");
}

void StartupSplash::stepDown() {
    if (parent()) parent()->removeChild(*this, true);
}

}  // namespace shell

#include "gui/components/splash/SplashScreen.h"

#include "gui/components/common/ProgressBarComponent.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/log/DebugUtils.h"
#include "platform/tween/Animation.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr auto BACKGROUND = "splash/background";
constexpr auto LOGO = "splash/logo_quorbits_claim";
constexpr double LOGO_SCALE = 0.75;
constexpr double STRIP_HEIGHT = 16;
constexpr double STRIP_MARGIN = 5;
constexpr double LABEL_BOTTOM = 3;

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
    background_ = add<AtlasImageLoader>({.right = 0, .bottom = 0, .left = 0}, BACKGROUND);
    background_->setScaleMode(ScaleMode::Cover);

    logoArea_ = add<LayoutGroup>({.top = 0, .left = 0, .percentWidth = 100, .percentHeight = 50}, AnchorLayout{});
    const auto logo = logoArea_->add<AtlasImageLoader>(centered(), LOGO);
    logo->setScale(LOGO_SCALE);

    strip_ = add<LayoutGroup>({.right = STRIP_MARGIN, .bottom = STRIP_MARGIN, .left = STRIP_MARGIN}, AnchorLayout{});
    strip_->setHeight(STRIP_HEIGHT);
    // The bar shows no text of its own, so it needs no maximum in its text.
    bar_ = strip_->add<ProgressBarComponent>(fill(), false, false);
    bar_->setStyle("splash");
    bar_->setLabelEnabled(false);
    label_ = strip_->add<Label>({.bottom = LABEL_BOTTOM, .centerX = 0}, "small_bold");

    if (reduce_) hideReducedContent();
    refreshBar();
    refreshPercentage();
    GuiSounds::playFX(SOUND_CREATION);
    GuiSounds::playAmbient(SOUND_AMBIENT);
}

void SplashScreen::dispose() {
    if (isInitialized() && !isDisposed()) {
        GuiSounds::playFX(SOUND_DESTRUCTION);
        GuiSounds::stopAmbient(SOUND_AMBIENT);
        for (const DisplayObject* part : content()) tween::killTweensOf(*part);
    }
    LayoutGroupLocaled::dispose();
}

void SplashScreen::draw() {
    // The picture always covers the whole height.
    if (background_ && !numbers::same(background_->minHeight(), actualHeight())) {
        background_->setMinHeight(actualHeight());
    }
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
            tween::to(*part, REDUCE_SECONDS, {tween::alpha(0)},
                      {.onComplete =
                           part == background_.get() ? bind(this, &SplashScreen::hideReducedContent) : Callback<>()});
        }
    } else {
        for (DisplayObject* part : content()) {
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
    if (!std::isnan(current_)) bar_->setCurrent(current_);
    if (!std::isnan(max_)) bar_->setMax(max_);
}

void SplashScreen::refreshPercentage() {
    if (!label_ || std::isnan(max_)) return;
    label_->setText(localized("generic", "percent", {numbers::round(current_ / max_ * 100)}));
}

}  // namespace gui

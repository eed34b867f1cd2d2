/*
 * Builds the start picture inside a given view and returns references to its parts, so that the
 * caller can fill the bar and the label or fade the pieces.
 */
#include "gui/components/splash/SplashParts.h"

#include "gui/components/common/ProgressBarComponent.h"

namespace gui {
namespace {

constexpr auto BACKGROUND = "splash/background";
constexpr auto LOGO = "splash/logo_quorbits";
constexpr double LOGO_SCALE = 0.75;
constexpr double STRIP_HEIGHT = 16;
constexpr double STRIP_MARGIN = 5;
constexpr double LABEL_BOTTOM = 3;

}  // namespace

SplashParts SplashParts::addTo(LayoutGroup& view) {
    SplashParts parts;
    // There is no top anchor: the picture stands on the bottom edge, and coverHeight() stretches
    // its minimum height to the view's.
    parts.background = view.add<AtlasImageLoader>({.right = 0, .bottom = 0, .left = 0}, BACKGROUND);
    parts.background->setScaleMode(ScaleMode::Cover);

    // The area is the upper half of the view, so the centred logo has its middle a quarter of the
    // way down.
    parts.logoArea =
        view.add<LayoutGroup>({.top = 0, .left = 0, .percentWidth = 100, .percentHeight = 50}, AnchorLayout{});
    parts.logoArea->add<AtlasImageLoader>(centered(), LOGO)->setScale(LOGO_SCALE);

    parts.strip =
        view.add<LayoutGroup>({.right = STRIP_MARGIN, .bottom = STRIP_MARGIN, .left = STRIP_MARGIN}, AnchorLayout{});
    parts.strip->setHeight(STRIP_HEIGHT);
    // Without a text of its own the bar needs no maximum in it.
    parts.bar = parts.strip->add<ProgressBarComponent>(fill(), false, false);
    parts.bar->setStyle("splash");
    parts.bar->setLabelEnabled(false);
    // Added after the bar, so that the text is drawn over it.
    parts.label = parts.strip->add<Label>({.bottom = LABEL_BOTTOM, .centerX = 0}, "small_bold");
    return parts;
}

void SplashParts::coverHeight(AtlasImageLoader& background, double height) {
    // This is called while drawing, so an unchanged height is not set again.
    if (!numbers::same(background.minHeight(), height)) background.setMinHeight(height);
}

}  // namespace gui

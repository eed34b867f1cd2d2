/*
 * Sets up the stacked layers of the interface: the black fade between screens, the hidden error
 * layer with its dimming backdrop, and the pop-up manager's root.
 */
#include "gui/components/core/DisplayLayers.h"

#include "gui/theme/Colors.h"
#include "gui/utils/backdrops.h"
#include "platform/controls/PopUpManager.h"

namespace gui {

namespace {

constexpr double FADE_SECONDS = 0.5;
constexpr double ERROR_DIM_ALPHA = 0.25;

}  // namespace

ScreenLayer::ScreenLayer() {
    setTransition(true);
}

void ScreenLayer::setTransition(bool fades) {
    // Without fading the same transition is set with a duration of 0, for pushes and pops alike.
    const controls::ColorFade fade{Colors::black, fades ? FADE_SECONDS : 0};
    setPushTransition(fade);
    setPopTransition(fade);
}

ErrorLayer::ErrorLayer() {
    setBackgroundSkin(makeBlackBackdrop(ERROR_DIM_ALPHA));
    setVisible(false);
}

DisplayLayers::DisplayLayers() : LayoutGroup(controls::AnchorLayout{}) {
    fillStage();
}

void DisplayLayers::initialize() {
    LayoutGroup::initialize();
    controls::PopUpManager::instance().setRoot(*popupLayer_);
}

}  // namespace gui

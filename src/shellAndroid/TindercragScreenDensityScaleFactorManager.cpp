/*
 * Derives the scale factor once at startup and recomputes the stage's size whenever the window is
 * resized. Density picks the factor, which goes out through assets::Scale and is not touched by a
 * later resize; the window's height decides the pixels per point. The stage is held weakly, so a
 * resize after its end does nothing.
 */
#include "shellAndroid/TindercragScreenDensityScaleFactorManager.h"

#include "assets/Scale.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Window.h"

namespace shellAndroid {
namespace {

constexpr double PHONE_HEIGHT = 250;
constexpr double TABLET_HEIGHT = 300;
/// A tablet this high counts as the densest screen.
constexpr double LARGE_TABLET_PIXELS = 1500;
constexpr double LARGE_TABLET_DPI = 640;

}  // namespace

TindercragScreenDensityScaleFactorManager::TindercragScreenDensityScaleFactorManager(display::Stage& stage)
    : stage_(stage) {}

void TindercragScreenDensityScaleFactorManager::constructed() {
    scaleFactor_ = calculateScaleFactor();
    assets::Scale::setFACTOR(numbers::toInt32(scaleFactor_));
    updateStageSize();
    runtime::window().resized.add(bind(this, &TindercragScreenDensityScaleFactorManager::updateStageSize));
}

// Takes the nearer bucket, and the denser one at the exact middle. Between 240 and 320 the middle
// is 280, so 279 gives scale 1 and 280 gives 2.
double TindercragScreenDensityScaleFactorManager::scaleForDensity(double dpi) {
    if (dpi <= BUCKETS.front().density) return BUCKETS.front().scale;
    for (std::size_t i = 1; i < BUCKETS.size(); ++i) {
        if (BUCKETS[i].density < dpi) continue;
        const double midpoint = (BUCKETS[i].density + BUCKETS[i - 1].density) / 2;
        return dpi < midpoint ? BUCKETS[i - 1].scale : BUCKETS[i].scale;
    }
    return BUCKETS.back().scale;
}

double TindercragScreenDensityScaleFactorManager::calculateScaleFactor() const {
    const runtime::Device& device = runtime::device();
    if (device.isDesktop()) return 1;
    double dpi = device.dpi();
    if (device.isTablet() && runtime::window().height() > LARGE_TABLET_PIXELS) dpi = LARGE_TABLET_DPI;
    return scaleForDensity(dpi);
}

void TindercragScreenDensityScaleFactorManager::updateStageSize() {
    display::Stage* stage = stage_;
    if (!stage) return;
    const double nativeWidth = runtime::window().width();
    const double nativeHeight = runtime::window().height();
    const double height = runtime::device().isTablet() ? TABLET_HEIGHT : PHONE_HEIGHT;
    const double ratio = nativeHeight / height;
    double width = nativeWidth / nativeHeight * height;
    // A phone window of 1920 x 1080 has 4.32 pixels per point: the width of 444.4 becomes 446, and
    // the view port 1926.7 pixels, a little wider than the window.
    if (ratio != std::floor(ratio)) width = std::ceil(width / 2) * 2;

    stage->setStageSize(width, height);
    const display::Rect& port = stage->viewPort();
    stage->setViewPort({port.x, port.y, width * ratio, nativeHeight});
    // Half the inches times the density is a radius in pixels; the content scale, read after the
    // resize, turns it into stage units.
    assets::Scale::FINGER_PRINT_RADIUS_PIXEL =
        numbers::toInt32(assets::Scale::FINGER_PRINT_SIZE_INCHES * runtime::device().dpi() / 2 / stage->contentScale());
}

}  // namespace shellAndroid

/*
 * Builds the plain and the patterned background, each as a new object per call.
 */
#include "gui/utils/backdrops.h"

#include "gui/theme/Colors.h"
#include "gui/toolkit.h"

namespace gui {

Ref<display::Quad> makeBlackBackdrop(double alpha) {
    // One unit in size, so whoever uses it has to stretch it.
    auto quad = make<display::Quad>(1, 1, Colors::black);
    quad->setAlpha(alpha);
    return quad;
}

Ref<LayoutGroup> makeScreenBackdrop() {
    auto backdrop = make<LayoutGroup>(AnchorLayout{});
    // Added first so that the vignette lies over it.
    backdrop->add<AtlasImageLoader>(fill(), "hud/bkg/background")->setTiled(true);
    backdrop->add<AtlasImageLoader>(fill(), "hud/bkg/background_vignette", SCALED);
    return backdrop;
}

}  // namespace gui

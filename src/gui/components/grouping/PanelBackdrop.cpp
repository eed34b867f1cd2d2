/*
 * Stacks the tiled background, the vignette and the net on a panel in that drawing order, turns
 * off touches for all three and returns them, so the caller can go on to set up the net's lines.
 */
#include "gui/components/grouping/PanelBackdrop.h"

#include "gui/components/lines/NetMap.h"

namespace gui {

PanelBackdrop addPanelBackdrop(Control& panel, const LayoutData& backgroundPlace,
                               const std::string& backgroundTexture) {
    PanelBackdrop backdrop;
    backdrop.background = panel.add<AtlasImageLoader>(backgroundPlace, backgroundTexture);
    backdrop.background->setTiled(true);
    backdrop.vignette = panel.add<AtlasImageLoader>(fill(), "hud/bkg/background_vignette", SCALED);
    backdrop.net = panel.add<NetMap>(fill());
    backdrop.background->setTouchable(false);
    backdrop.vignette->setTouchable(false);
    backdrop.net->setTouchable(false);
    return backdrop;
}

}  // namespace gui

#pragma once

#include "gui/toolkit.h"

namespace gui {

class NetMap;

/// What both halves of the grouping screen draw behind their cards: a tiled background, the vignette and the net
/// lines between the cards.
struct PanelBackdrop {
    Ref<AtlasImageLoader> background;
    Ref<AtlasImageLoader> vignette;
    Ref<NetMap> net;
};

/// Adds the backdrop to `panel`, the background at `backgroundPlace`. None of it takes touches: the pictures reach
/// beyond the panel, into the other half's cards.
PanelBackdrop addPanelBackdrop(Control& panel, const LayoutData& backgroundPlace, const std::string& backgroundTexture);

}  // namespace gui

/*
 * Dresses a callout in one pass: the frame and padding first, then an arrow picture and a gap for
 * each of the four sides.
 */
#include "gui/theme/CalloutSkins.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/theme/Dimensions.h"
#include "platform/controls/Callout.h"

namespace gui {

using namespace controls;
using assets::Asset;

void CalloutSkins::skin(Callout& callout) {
    callout.setBackgroundSkin(Asset::getImage("hud/callouts/callout_frame"));
    callout.setPadding(Insets::all(Dimensions::smallGutterSize));
    // A negative gap pulls the arrow over the frame, by 4 points at the bottom. The arrow pictures
    // are dereferenced, so getImage must not return null here.
    callout.setArrowSkin(Side::Top, *Asset::getImage("hud/callouts/callout_arrow_up"), -2);
    callout.setArrowSkin(Side::Right, *Asset::getImage("hud/callouts/callout_arrow_right"), -2.5);
    callout.setArrowSkin(Side::Bottom, *Asset::getImage("hud/callouts/callout_arrow_down"), -4);
    callout.setArrowSkin(Side::Left, *Asset::getImage("hud/callouts/callout_arrow_left"), -3);
}

}  // namespace gui

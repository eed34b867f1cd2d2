#pragma once

#include "platform/controls/PopUpManager.h"

namespace controls {
class Header;
class Panel;
}  // namespace controls

namespace gui {

/// The styles of popups and their headers, and what the pop-up manager needs from the game.
struct PopupSkins {
    /// The style name that small panels give their header.
    static constexpr auto SMALL_HEADER_STYLE = "small-panel-header";

    /// A large panel in the middle of the stage, with a footer for the action button.
    static void skin(controls::Panel& panel);
    /// As large, 10 points from the top.
    static void skinTop(controls::Panel& panel);
    static void skinSmall(controls::Panel& panel);
    static void skinNoFooter(controls::Panel& panel);
    static void skinNoFooterScrollVertically(controls::Panel& panel);
    static void skinSmallNoFooter(controls::Panel& panel);
    static void skinHeader(controls::Header& header);
    static void skinSmallHeader(controls::Header& header);

    /// For `controls::PopUpManager::setFactory`, before the first pop-up.
    static Ref<controls::PopUpManager> managerFactory();
    /// The dimming beneath a modal pop-up. A tap on it closes every pop-up that allows that.
    static Ref<display::DisplayObject> skinOverlay();
};

}  // namespace gui

#pragma once

#include "platform/controls/PopUpManager.h"

namespace gui {

/// The styles of popups and their headers, and what the pop-up manager needs from the game.
struct PopupSkins {
    static void registerStyles();

    /// For `controls::PopUpManager::setFactory`, before the first pop-up.
    static Ref<controls::PopUpManager> managerFactory();
    /// The dimming beneath a modal pop-up. A tap on it closes every pop-up that allows that.
    static Ref<display::DisplayObject> skinOverlay();
};

}  // namespace gui

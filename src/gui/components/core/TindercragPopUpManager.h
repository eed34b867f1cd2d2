#pragma once

#include "platform/controls/PopUpManager.h"

namespace gui {

/// The game's pop-up manager. It counts and reports popups, keeps the atlases that they list loaded while they are
/// open, and plays the sounds of popups and callouts.
class TindercragPopUpManager final : public controls::PopUpManager {
public:
    /// A popup counts as open at once, but is shown only when its atlases are loaded.
    void addPopUp(display::DisplayObject& popUp, bool isModal = true, bool isCentered = true,
                  OverlayFactory overlayFactory = nullptr) override;
    void removeAllPopUps(bool dispose = false) override;

protected:
    void popUpRemoved(display::DisplayObject& popUp) override;
};

}  // namespace gui

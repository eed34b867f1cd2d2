#pragma once

namespace controls {
class Header;
class PanelScreen;
}  // namespace controls

namespace gui {

/// Every screen fills the layer that holds it.
class ScreenSkins {
public:
    /// The tiled pattern under a vignette.
    static void skin(controls::PanelScreen& screen);
    /// Leaves what lies below the screen in sight, unless the screen has a background already.
    static void skinLookThrough(controls::PanelScreen& screen);
    static void skinPanelScreenHeader(controls::Header& header);
};

}  // namespace gui

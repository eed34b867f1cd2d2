/*
 * Holds the spacing and sizes that several skins share, so one change here can move callouts,
 * headers, panels and scroll bars together.
 */
#pragma once

namespace gui {

/// The theme's sizes, in points of the stage.
struct Dimensions {
    static constexpr int gridSize = 15;
    static constexpr int gutterSize = 10;
    // Used as the callouts' padding and as the gaps in both pop-up and screen headers.
    static constexpr int smallGutterSize = 5;
    static constexpr int controlSize = 10;
    static constexpr int smallControlSize = 4;
    static constexpr int borderSize = 1;
    static constexpr int popUpFillSize = 100;
    static constexpr int calloutBackgroundMinSize = 4;
    static constexpr int calloutArrowOverlapGap = -2;
    static constexpr int scrollBarGutterSize = 2;
    static constexpr int wideControlSize = 65;
};

}  // namespace gui

#pragma once

#include "gui/toolkit.h"

namespace gui {

class ProgressBarComponent;

/// The look of the start: the picture, the game's logo and the thin progress strip at the bottom. The splash shows it,
/// and so does the sign-in view before the interface exists.
struct SplashParts {
    /// Adds the parts to a view with an anchor layout. The bar has no text of its own.
    static SplashParts addTo(LayoutGroup& view);
    /// Lets the picture, which keeps its aspect ratio from the view's width, cover the view's whole height too; call it
    /// as the view draws, since a turn of the window changes that height.
    static void coverHeight(AtlasImageLoader& background, double height);

    Ref<AtlasImageLoader> background;
    Ref<LayoutGroup> logoArea;
    Ref<LayoutGroup> strip;
    Ref<ProgressBarComponent> bar;
    /// The percentage, over the bar.
    Ref<Label> label;
};

}  // namespace gui

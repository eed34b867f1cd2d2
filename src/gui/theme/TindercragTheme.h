#pragma once

#include "platform/controls/Theme.h"

namespace gui {

/// Gives the controls their look. A view chooses among the looks by style name only; the tables in ButtonSkins.cpp,
/// LabelSkins.cpp and PopupSkins.cpp list the names. Make it once, after the HUD atlas has loaded.
class TindercragTheme final : public controls::Theme {
public:
    TindercragTheme();
};

}  // namespace gui

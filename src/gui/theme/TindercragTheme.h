#pragma once

#include "platform/controls/Theme.h"

namespace gui {

/// Gives the controls their look. A view chooses among the looks by style name only; the constructor holds the list
/// of names, kind by kind. Make it once, after the HUD atlas has loaded.
class TindercragTheme final : public controls::Theme {
public:
    TindercragTheme();
};

}  // namespace gui

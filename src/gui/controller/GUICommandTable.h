#pragma once

#include "platform/mvc/Actor.h"

namespace gui {

/// Maps the GUI's commands outside a fight, feature by feature. The GUI's member of the start-up phase calls it.
void mapCommandTable(const mvc::Actor& module);

}  // namespace gui

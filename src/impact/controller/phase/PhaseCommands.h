#pragma once

#include "platform/mvc/Actor.h"

namespace impact {

/// Maps the module's member of the start-up phase. From there on the module maps its members of the two combat
/// phases in turn, and its fight commands between them.
void mapStartupPhase(const mvc::Actor& module);

}  // namespace impact

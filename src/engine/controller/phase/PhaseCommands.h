#pragma once

#include "platform/mvc/Actor.h"

namespace engine {

/// Maps the module's member of the start-up phase, which maps the members of the two combat phases in turn.
void mapStartupPhase(const mvc::Actor& module);

}  // namespace engine

#pragma once

#include "platform/mvc/Actor.h"

namespace net {

/// Maps the commands for the chests of the chamber.
void mapChestCommands(const mvc::Actor& module);

}  // namespace net

#pragma once

#include "platform/mvc/Actor.h"

namespace net {

/// Maps the changes of the player's account: the display name and the side.
void mapAccountCommands(const mvc::Actor& module);

}  // namespace net

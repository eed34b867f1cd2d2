#pragma once

#include "platform/mvc/Actor.h"

namespace net {

/// Maps the network side of fights against other players and of the player's combat and news messages.
void mapPvpCommands(const mvc::Actor& module);

}  // namespace net

#pragma once

#include "platform/mvc/Actor.h"

namespace net {

/// Maps the commands for monsters, teams, equipment and training.
void mapMonsterCommands(const mvc::Actor& module);

}  // namespace net

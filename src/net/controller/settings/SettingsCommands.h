#pragma once

#include "platform/mvc/Actor.h"

namespace net {

/// Maps the commands for the player's record, settings, languages, mini-game tutorials, "new" flags and hints.
void mapSettingsCommands(const mvc::Actor& module);

}  // namespace net

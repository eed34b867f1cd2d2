#pragma once

namespace mvc {
class Actor;
}

namespace net {

/// Maps every command of the net module that stays for the run, feature by feature. The start-up maps it in one pass
/// before it asks for the player's state.
void mapNetCommands(const mvc::Actor& module);

}  // namespace net

#pragma once

namespace mvc {
class Actor;
}

namespace net {

/// Maps the start-up's steps from the request for the player's state to its evaluation. Each runs once.
void mapBootstrapCommands(const mvc::Actor& module);

}  // namespace net

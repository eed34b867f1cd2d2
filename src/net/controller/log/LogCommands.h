#pragma once

namespace mvc {
class Actor;
}

namespace net {

/// Maps `LOG`, which uploads warnings and worse, and `AUTO_LOGOUT`, which takes the service facades away.
void mapLogCommands(const mvc::Actor& actor);

}  // namespace net

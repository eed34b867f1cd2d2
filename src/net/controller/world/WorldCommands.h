#pragma once

namespace mvc {
class Actor;
}

namespace net {

/// Maps the requests of the world map and of the screens that lead from it into a fight.
void mapWorldCommands(const mvc::Actor& actor);

}  // namespace net

#pragma once

namespace mvc {
class Actor;
}

namespace net {

/// Makes the module take part in the way into the next fight; that maps the rest.
void mapCombatCommands(const mvc::Actor& module);

/// The commands of a fight, from the way in to the way out.
void mapFightCommands(const mvc::Actor& actor);
/// Also takes away the turn requests, which the start of a fight maps.
void unmapFightCommands(const mvc::Actor& actor);

}  // namespace net

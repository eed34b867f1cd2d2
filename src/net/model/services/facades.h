#pragma once

#include <string>

namespace mvc {
class Actor;
}

namespace net {

/// Maps the seven service facades in the actor's module.
void mapServiceFacades(const mvc::Actor& actor, const std::string& apiPath, const std::string& environment);
void unmapServiceFacades(const mvc::Actor& actor);

}  // namespace net

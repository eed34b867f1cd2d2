#pragma once

namespace mvc {
class Actor;
}

namespace net {

/// Maps the start-up of tutorials and stories, their steps, the prevention popups and the achievements' requests. The
/// triggers themselves are mapped as the open tutorials and stories are set up.
void mapTutorialCommands(const mvc::Actor& actor);

}  // namespace net

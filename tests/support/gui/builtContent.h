#pragma once

#include <string>
#include <vector>

namespace support {

class Simulation;

/// Copies atlases of the built content ("map", "hud") into the simulation's package, for views that are tested with
/// their real art. Throws when the content has not been built.
void installBuiltAtlases(const Simulation& simulation, const std::vector<std::string>& atlases);
/// A file of the built content, as in "assets/properties/positions/continent_1_1.properties".
std::string builtContentFile(const std::string& path);

}  // namespace support

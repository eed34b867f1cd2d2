#pragma once

#include <string>
#include <vector>

namespace gpu {
class Bitmap;
}

namespace support {

class Simulation;

/// Copies atlases of the built content ("map", "hud") into the simulation's package, for views that are tested with
/// their real art. Throws when the content has not been built.
void installBuiltAtlases(const Simulation& simulation, const std::vector<std::string>& atlases);
/// A file of the built content, as in "assets/properties/positions/continent_1_1.properties".
std::string builtContentFile(const std::string& path);
/// The pixels of a 2D texture of the built content at scale 2, as in "hud/icons/icon_gold". Throws when it is missing.
gpu::Bitmap builtTexture(const std::string& name);

/// The languages that the game speaks, by locale ("de_DE"), in the order of the table of languages.
extern const std::vector<const char*> LANGUAGES;
/// Adds the built texts of a bundle in that language, with English behind it. The game speaks it once the test sets
/// the locale chain.
void addBuiltTexts(const std::string& locale, const std::string& bundle = "ui");

}  // namespace support

#include "support/gui/builtContent.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kernel/resources/ResourceBundle.h"
#include "kernel/resources/ResourceManager.h"
#include "support/Simulation.h"
#include "support/folders.h"

namespace support {
namespace {

std::filesystem::path contentRoot() {
    return std::filesystem::path(buildFolder()) / "content" / "all" / "data";
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("The built content lacks " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

void installBuiltAtlases(const Simulation& simulation, const std::vector<std::string>& atlases) {
    const auto pages = contentRoot() / "assets" / "android" / "2x";
    for (const auto& atlas : atlases) {
        bool found = false;
        for (const auto& entry : std::filesystem::directory_iterator(pages)) {
            const auto name = entry.path().filename().string();
            if (!name.starts_with(atlas + "-")) continue;
            found = true;
            simulation.writePackageFile("data/assets/android/2x/" + name, readFile(entry.path()));
        }
        if (!found) throw std::runtime_error("The built content has no atlas " + atlas);
        const auto slices = contentRoot() / "assets" / "properties" / (atlas + ".properties");
        if (std::filesystem::exists(slices)) {
            simulation.writePackageFile("data/assets/properties/" + atlas + ".properties", readFile(slices));
        }
    }
}

std::string builtContentFile(const std::string& path) {
    return readFile(contentRoot() / path);
}

void addBuiltTexts(const std::string& locale, const std::string& bundle) {
    auto& resources = kernel::ResourceManager::getInstance();
    resources.setLocales({locale, "en_US"});
    resources.addBundle(*make<kernel::ResourceBundle>(
        locale, bundle, builtContentFile("locale/" + locale + "/" + bundle + ".properties")));
}

}  // namespace support

/*
 * Reads files of the built content from the build folder and gives them to tests as raw bytes, as
 * files copied into a simulation's package, as the pixels of one texture or as a text bundle added
 * to the resource manager. The file reads share one helper that throws when a file cannot be
 * opened, so content that was not built ends a test with an exception instead of empty data.
 */
#include "support/gui/builtContent.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kernel/resources/ResourceBundle.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/utils/Languages.h"
#include "platform/gpu/Bitmap.h"
#include "platform/runtime/Xml.h"
#include "support/Simulation.h"
#include "support/folders.h"

namespace support {
namespace {

std::filesystem::path contentRoot() {
    return std::filesystem::path(buildFolder()) / "content" / "all" / "data";
}

// Opened as binary because atlas pages pass through here as well as texts; an existing but empty
// file gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("The built content lacks " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

// Filled during static initialization, so the initializer of a static in another source file
// cannot count on it.
const std::vector<const char*> LANGUAGES = [] {
    std::vector<const char*> locales;
    for (const kernel::Language& language : kernel::languages()) locales.push_back(language.locale);
    return locales;
}();

void installBuiltAtlases(const Simulation& simulation, const std::vector<std::string>& atlases) {
    const auto pages = contentRoot() / "assets" / "android" / "2x";
    for (const auto& atlas : atlases) {
        bool found = false;
        for (const auto& entry : std::filesystem::directory_iterator(pages)) {
            const auto name = entry.path().filename().string();
            // The dash keeps an atlas apart from one whose name merely starts alike: "map" takes
            // "map-1.xml" but not "maple-1.xml".
            if (!name.starts_with(atlas + "-")) continue;
            found = true;
            simulation.writePackageFile("data/assets/android/2x/" + name, readFile(entry.path()));
        }
        // Checked for each atlas in turn, so those before the lacking one have already been
        // copied.
        if (!found) throw std::runtime_error("The built content has no atlas " + atlas);
        const auto slices = contentRoot() / "assets" / "properties" / (atlas + ".properties");
        // The properties file is optional, unlike the pages.
        if (std::filesystem::exists(slices)) {
            simulation.writePackageFile("data/assets/properties/" + atlas + ".properties", readFile(slices));
        }
    }
}

std::string builtContentFile(const std::string& path) {
    return readFile(contentRoot() / path);
}

gpu::Bitmap builtTexture(const std::string& name) {
    const auto pages = contentRoot() / "assets" / "android" / "2x";
    // "hud/icons/icon_gold" is sought in the pages of "hud", but regions are compared by the whole
    // name.
    const std::string atlas = name.substr(0, name.find('/'));
    // Pages count from 1 without gaps, since the first absent number ends the search.
    for (int page = 1; std::filesystem::exists(pages / (atlas + "-" + std::to_string(page) + ".xml")); ++page) {
        const auto stem = pages / (atlas + "-" + std::to_string(page));
        for (const runtime::Xml& region :
             runtime::Xml::parse(readFile(stem.string() + ".xml")).children("SubTexture")) {
            if (region.attribute("name") != name) continue;
            const auto picture = gpu::Bitmap::decode(readFile(stem.string() + ".atf"));
            if (!picture) throw std::runtime_error("The built page " + stem.string() + " is damaged");
            const int left = std::stoi(region.attribute("x"));
            const int top = std::stoi(region.attribute("y"));
            gpu::Bitmap texture(std::stoi(region.attribute("width")), std::stoi(region.attribute("height")));
            for (int y = 0; y < texture.height(); ++y) {
                // With a region at x 10 and y 20, pixel (3, 0) of the texture comes from (13, 20)
                // of the page.
                for (int x = 0; x < texture.width(); ++x) texture.setPixel(x, y, picture->pixel(left + x, top + y));
            }
            return texture;
        }
    }
    throw std::runtime_error("The built content has no texture " + name);
}

void addBuiltTexts(const std::string& locale, const std::string& bundle) {
    auto& resources = kernel::ResourceManager::getInstance();
    resources.setLocales({locale, "en_US"});
    // Only this locale's file is read here, not the English one.
    resources.addBundle(*make<kernel::ResourceBundle>(
        locale, bundle, builtContentFile("locale/" + locale + "/" + bundle + ".properties")));
}

}  // namespace support

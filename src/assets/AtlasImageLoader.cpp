/*
 * Lets a texture name alone decide what an `ImageLoader` shows. The inherited setters for source,
 * grid and aspect ratio throw here, so the class itself has to call the `ImageLoader::` versions
 * by their qualified names.
 */
#include "assets/AtlasImageLoader.h"

#include "assets/Asset.h"

namespace assets {

namespace {

[[noreturn]] void prohibit(std::string_view property, std::string_view alternative) {
    throw std::logic_error(
        fmt::format("You are setting the '{}' of an AtlasImageLoader! This is prohibited! Please use the {} instead.",
                    property, alternative));
}

constexpr auto SCALED_ARGUMENT = "'scaled' constructor argument";

}  // namespace

AtlasImageLoader::AtlasImageLoader(const std::string& textureName, bool scaled) {
    // Comes before the name, because `atlasAvailable` reads this setting to decide on the grid.
    ImageLoader::setMaintainAspectRatio(!scaled);
    setTextureName(textureName);
}

void AtlasImageLoader::dispose() {
    setTextureName({});
    ImageLoader::dispose();
}

void AtlasImageLoader::setSource(display::Texture*) {
    prohibit("source", "'textureName' setter");
}

void AtlasImageLoader::setScale9Grid(std::optional<display::Rect>) {
    prohibit("scale9Grid", SCALED_ARGUMENT);
}

void AtlasImageLoader::setMaintainAspectRatio(bool) {
    prohibit("maintainAspectRatio", SCALED_ARGUMENT);
}

void AtlasImageLoader::setTiled(bool tiled) {
    // Tiling gives up the aspect ratio whatever the constructor chose, and passing false does so
    // too.
    ImageLoader::setMaintainAspectRatio(false);
    ImageLoader::setTiled(tiled);
}

void AtlasImageLoader::atlasAvailable() {
    ImageLoader::setSource(Asset::getTexture(textureName()));
    // Only a scaled or tiled loader takes the nine-slice grid.
    if (!maintainAspectRatio()) ImageLoader::setScale9Grid(Asset::getScaleRect(textureName(), source()));
}

void AtlasImageLoader::atlasUnavailable() {
    ImageLoader::setSource(nullptr);
    ImageLoader::setScale9Grid({});
}

}  // namespace assets

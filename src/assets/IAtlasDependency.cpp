#include "assets/IAtlasDependency.h"

#include "assets/Asset.h"

namespace assets {

void AtlasBinding::setTextureName(const std::string& name) {
    if (name == textureName_) return;
    textureName_ = name;
    const std::string atlas = name.empty() ? "" : "assets/{X}/" + name.substr(0, name.find('/'));
    if (atlas == atlas_) {
        // Released, as the map's atlas is while a fight covers it, the atlas tells the object of its next load.
        if (Asset::atlasLoaded(atlas_)) atlasAvailable();
        return;
    }

    if (!atlas_.empty()) {
        Asset::removeDependency(*this);
        // Unbound from the old atlas, the object would not hear of its release.
        atlasUnavailable();
    }
    atlas_ = atlas;
    if (!atlas_.empty()) Asset::addDependency(*this);
}

}  // namespace assets

/*
 * Sets an image's texture and grid when its atlas arrives and clears both when it goes.
 */
#include "assets/AtlasImage.h"

#include "assets/Asset.h"

namespace assets {

void AtlasImage::dispose() {
    setTextureName({});
    Image::dispose();
}

void AtlasImage::atlasAvailable() {
    setTexture(Asset::getTexture(textureName()));
    // Needs the texture set above, whose size the grid is worked out from.
    setScale9Grid(Asset::getScaleRect(textureName(), texture()));
    readjustSize();
}

void AtlasImage::atlasUnavailable() {
    setTexture(nullptr);
    setScale9Grid({});
}

}  // namespace assets

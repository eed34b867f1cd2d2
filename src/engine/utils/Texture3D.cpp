/*
 * Clears the texture's file, embedded resource and options after the base class's own disposal.
 */
#include "engine/utils/Texture3D.h"

namespace engine {

void Texture3D::dispose() {
    TextureResource::dispose();
    rawAsset.clear();
    embedded = {};
    options = {};
}

}  // namespace engine

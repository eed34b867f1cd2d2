#pragma once

#include "engine/utils/EmbeddedAssets.h"
#include "platform/scene3d/loading/SceneLoader.h"
#include "platform/scene3d/material/TextureResource.h"

namespace engine {

/// How a queued file is turned into its item: texture settings and the scene parser's settings.
struct AssetOptions {
    double scaleFactor = 1;
    bool mipMapping = false;
    scene3d::ParserOptions parser;
    /// A texture page is kept as its file until one of its regions is looked up, unless this asks for its pixels as
    /// soon as it has loaded.
    bool decodeWhenLoaded = false;
};

/// A texture of the 3D side that remembers the file it came from, so that it can be loaded again when the GPU context
/// has been replaced.
class Texture3D : public scene3d::TextureResource {
public:
    using TextureResource::TextureResource;

    /// The location that the file was loaded from.
    std::string rawAsset;
    /// Or the built-in resource that it was made from.
    EmbeddedResource embedded;
    AssetOptions options;

    /// Also forgets where it came from, and follows no loss of the context any more.
    void dispose() override;
};

}  // namespace engine

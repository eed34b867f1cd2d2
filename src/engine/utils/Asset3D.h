#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace assets {
class IAssetProvider;
}

namespace scene3d {
class TextureResource;
}

namespace engine {

class Asset3DManager;
struct AssetOptions;

/// The one way in to the 3D asset manager: it turns asset keys into locations through the application's asset
/// provider. Everything but `setup` needs `setup` first.
struct Asset3D {
    /// Once; a second call throws and changes nothing.
    static void setup(assets::IAssetProvider& provider);
    static bool isSetUp();
    static assets::IAssetProvider& provider();
    static Asset3DManager& manager();

    /// Cuts the path at its first dot and fills in the placeholders as a 2D asset path does.
    static std::string resolvePlaceholders(const std::string& path);
    /// Queues the numbered pages of an atlas, from `startPage` on while both files of a page exist.
    static void enqueueAtlas(const std::string& path, int startPage = 1, bool singlePage = false);
    /// The same for an atlas whose regions are first looked up in running frames: its pages are decoded as soon as
    /// they load, in the loading that queued them, rather than at that look-up.
    static void enqueueAtlasDecodedWhenLoaded(const std::string& path);
    /// Queues a key that the provider knows; any other is skipped without a word.
    static void enqueue(const std::string& path);
    static void enqueueWithName(const std::string& path, const std::string& name = {},
                                const AssetOptions* options = nullptr);
    /// Calls back once, when everything queued so far is in; at once when nothing is queued.
    static void loadQueue(const Callback<>& complete = {});
    static void disposeAtlas(const std::string& path);
    static scene3d::TextureResource* getTexture(const std::string& name);
    static std::vector<Ref<scene3d::TextureResource>> getTextures(const std::string& prefix);

private:
    static void queueAtlasPages(const std::string& path, int startPage, bool singlePage, const AssetOptions* options);
};

}  // namespace engine

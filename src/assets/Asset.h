#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/IAssetProvider.h"
#include "platform/display/AssetStore.h"

namespace display {
class TexturePage;
}

namespace assets {

class AtlasImage;
class IAtlasDependency;

/// Atlas paths stay unexpanded: "assets/{X}/hud".
using AtlasList = std::vector<std::string>;

/// The asset service: queues files into the asset store, and keeps each atlas loaded while there is interest in it.
class Asset {
public:
    /// Installs the provider, which may happen only once, and loads the splash atlas.
    static void setup(IAssetProvider& provider, Callback<> complete, int scaleFactor);
    /// Loads the HUD atlas, for good.
    static void init(Callback<> complete);
    /// The six atlases that many screens need.
    static AtlasList STANDARD_ATLAS_LIST();

    /// These throw before `setup`.
    static IAssetProvider& provider();
    static display::AssetStore& manager();

    /// Queues the files that exist under their base names: "xml/billing.xml" is then found as "billing".
    template <class... Paths>
    static void enqueue(const Paths&... paths) {
        (enqueueWithName(paths), ...);
    }
    static void enqueueWithName(const std::string& path, const std::string& name = {},
                                std::optional<display::TextureOptions> options = {});
    /// Loads everything queued. With nothing to wait for, `complete` is called within the call.
    static void loadQueue(Callback<> complete = {});

    /// Takes one interest in each atlas and calls back when all are loaded: within the call, if they are already.
    /// The stage takes no touches while atlases load, and further requests wait for the end of the load.
    static void atlasInterest(Callback<> callback, const AtlasList& atlases);
    /// Gives up one interest in each atlas; the last one frees it.
    static void atlasDisinterest(const AtlasList& atlases);

    /// The pages of those of the atlases that are loaded.
    static std::vector<Ref<display::TexturePage>> pagesOf(const AtlasList& atlases);

    /// Null for a name that no loaded atlas holds.
    static display::Texture* getTexture(const std::string& name);
    /// All whose names begin with `prefix`, sorted by name.
    static display::TextureList getTextures(const std::string& prefix);
    /// The same for textures that may well not exist, such as the frames of an optional animation: finding none
    /// is not reported as a missing texture.
    static display::TextureList findTextures(const std::string& prefix);
    /// The texture's nine-slice grid, if its atlas's properties give it one.
    static std::optional<display::Rect> getScaleRect(const std::string& name, display::Texture* texture = nullptr);
    /// A new image bound to that texture (see "assets/AtlasImage.h").
    static Ref<AtlasImage> getImage(const std::string& name);

    /// Dependants are held weakly.
    static void addDependency(IAtlasDependency& dependant);
    /// Someone has an interest in the atlas, and its load has ended.
    static bool atlasLoaded(const std::string& atlas);
    static void removeDependency(IAtlasDependency& dependant);

    /// Raised with each name or prefix that `getTexture` or `getTextures` finds nothing for.
    static Event<std::string>& onTextureMissing();
    /// Raised with the location of each file that was found damaged as it loaded.
    static Event<std::string>& onFileDamaged();
    /// For loaders of their own, such as the 3D one: a file at that location turned out damaged.
    static void reportDamaged(const std::string& location);
};

}  // namespace assets

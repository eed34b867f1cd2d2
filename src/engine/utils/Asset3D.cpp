/*
 * Static front for a single Asset3DManager, held together with the asset provider in two variables
 * of this unit. setup fills both, and provider and manager throw until then, so a call that goes
 * through them fails at once instead of working on nothing. Atlas paths are resolved to asset
 * keys, the provider tells whether a key exists and where its file lies, and the manager queues
 * that location. Queueing alone loads nothing; loadQueue does.
 */
#include "engine/utils/Asset3D.h"

#include <stdexcept>

#include "assets/IAssetProvider.h"
#include "assets/Scale.h"
#include "assets/placeholders.h"
#include "engine/utils/Asset3DManager.h"
#include "platform/core/ResetList.h"

namespace engine {
namespace {

constexpr int CONNECTIONS = 5;

Ref<assets::IAssetProvider> provider_;
Ref<Asset3DManager> manager_;

// After a reset isSetUp is false again and setup may be called anew.
const core::OnReset forgetManager([] {
    provider_ = nullptr;
    manager_ = nullptr;
});

}  // namespace

void Asset3D::setup(assets::IAssetProvider& provider) {
    if (provider_) throw std::logic_error("It is not allowed to set the asset provider a second time!");
    provider_ = &provider;
    manager_ = make<Asset3DManager>(assets::Scale::FACTOR(), false);
    manager_->verbose = false;
    manager_->numConnections = CONNECTIONS;
}

bool Asset3D::isSetUp() {
    return provider_ != nullptr;
}

assets::IAssetProvider& Asset3D::provider() {
    if (!provider_) throw std::logic_error("The 3D assets have not been set up");
    return *provider_;
}

Asset3DManager& Asset3D::manager() {
    if (!manager_) throw std::logic_error("The 3D assets have not been set up");
    return *manager_;
}

std::string Asset3D::resolvePlaceholders(const std::string& path) {
    // "fx/fire.atf" becomes "fx/fire", ready for a page number and an extension. With no dot find
    // gives npos and the whole path is kept.
    return assets::expandPlaceholders(path.substr(0, path.find('.')), provider().device(), manager().scaleFactor);
}

void Asset3D::enqueueAtlas(const std::string& path, int startPage, bool singlePage) {
    queueAtlasPages(path, startPage, singlePage, nullptr);
}

void Asset3D::enqueueAtlasDecodedWhenLoaded(const std::string& path) {
    // A pointer to this local is enough, since the manager copies the options into its queue
    // entry. They go to the texture pages only; the XML files are queued with the manager's
    // defaults.
    const AssetOptions options{
        .scaleFactor = manager().scaleFactor, .mipMapping = manager().useMipMaps, .decodeWhenLoaded = true};
    queueAtlasPages(path, 1, false, &options);
}

void Asset3D::queueAtlasPages(const std::string& path, int startPage, bool singlePage, const AssetOptions* options) {
    const std::string resolved = resolvePlaceholders(path);
    const std::size_t slash = resolved.rfind('/');
    // For "fx/fire" the folder is "fx/" and the base "fire": the keys need the folder, while
    // atlases are looked up by base and number alone, as "fire-1".
    const std::string folder = slash == std::string::npos ? std::string{} : resolved.substr(0, slash + 1);
    const std::string base = resolved.substr(folder.size());
    for (int page = startPage;; ++page) {
        const std::string stem = folder + base + "-" + std::to_string(page);
        if (!provider().hasKey(stem + ".atf") || !provider().hasKey(stem + ".xml")) return;
        if (!manager().getTextureAtlas(base + "-" + std::to_string(page))) {
            manager().enqueueWithName(provider().getAssetPath(stem + ".atf"), {}, options);
            manager().enqueueWithName(provider().getAssetPath(stem + ".xml"));
        }
        if (singlePage) return;
    }
}

void Asset3D::enqueue(const std::string& path) {
    if (provider().hasKey(path)) manager().enqueueWithName(provider().getAssetPath(path));
}

void Asset3D::enqueueWithName(const std::string& path, const std::string& name, const AssetOptions* options) {
    if (provider().hasKey(path)) manager().enqueueWithName(provider().getAssetPath(path), name, options);
}

void Asset3D::loadQueue(const Callback<>& complete) {
    manager().loadQueue(bind(&manager(), [complete](double progress) {
        // The manager sends exactly 1 at the end of a run, or at once for an empty queue; its
        // earlier values stay below 1. A run that is purged does not get that far.
        if (progress == 1 && complete) complete();
    }));
}

void Asset3D::disposeAtlas(const std::string& path) {
    const std::string resolved = resolvePlaceholders(path);
    for (int page = 1;; ++page) {
        const std::string key = resolved + "-" + std::to_string(page) + ".atf";
        if (!provider().hasKey(key)) return;
        // "fx/fire-1.atf" gives "fire-1". The provider's keys decide how far to count, not the
        // loaded atlases, so a page that was not loaded is just passed over.
        const std::string segment = key.substr(key.rfind('/') + 1);
        manager().removeTextureAtlas(segment.substr(0, segment.find('.')));
    }
}

scene3d::TextureResource* Asset3D::getTexture(const std::string& name) {
    return manager().getTexture(name);
}

std::vector<Ref<scene3d::TextureResource>> Asset3D::getTextures(const std::string& prefix) {
    return manager().getTextures(prefix);
}

}  // namespace engine

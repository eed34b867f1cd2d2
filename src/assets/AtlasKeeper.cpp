/*
 * Loads an atlas's files when interest in its path rises from zero and frees them when it falls
 * back to zero. One load runs at a time: while `loading_` holds paths, further interests and
 * releases wait in two queues, which are worked off after the load's own callback. Bound objects
 * are told once the files are in, and again before they go. File names are derived afresh from the
 * atlas path each time, so loading, look-up and freeing must all use the same helpers.
 */
#include "assets/AtlasKeeper.h"

#include "assets/IAtlasDependency.h"
#include "assets/placeholders.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/render/TexturePage.h"

namespace assets {

namespace {

using display::AssetStore;

// Cuts at the first dot of the whole path, so "assets/{X}/hud.atf" and "assets/{X}/hud" name the
// same files.
std::string withoutExtension(const std::string& path) {
    return path.substr(0, path.find('.'));
}

// "assets/{X}/hud" gives "assets/properties/hud.properties": one file for all devices and scale
// factors.
std::string propertiesPathOf(const std::string& atlasPath) {
    return text::replaceAll(withoutExtension(atlasPath), "{X}", "properties") + ".properties";
}

// For device "android/" at factor 2, page 1 of "assets/{X}/hud" with ".atf" is
// "assets/android/2x/hud-1.atf".
std::string pageFile(const std::string& atlasPath, int page, std::string_view extension) {
    const std::string expanded =
        expandPlaceholders(withoutExtension(atlasPath), Asset::provider().device(), Asset::manager().scaleFactor());
    return fmt::format("{}-{}{}", expanded, page, extension);
}

/// Returns whether the atlas has any file.
bool enqueueFiles(const std::string& atlasPath) {
    IAssetProvider& provider = Asset::provider();
    const std::string properties = propertiesPathOf(atlasPath);
    // Queued under its own path as the name, by which `finishLoad` and `freeAtlas` ask for the
    // bytes.
    Asset::enqueueWithName(properties, properties);

    // Pages count from 1 without gaps; the first number that lacks its texture or its region list
    // ends the atlas.
    for (int page = 1;; ++page) {
        const std::string texture = pageFile(atlasPath, page, ".atf");
        const std::string regions = pageFile(atlasPath, page, ".xml");
        if (!provider.hasKey(texture) || !provider.hasKey(regions)) return page > 1 || provider.hasKey(properties);
        Asset::enqueue(texture, regions);
    }
}

void setStageTouchable(bool touchable) {
    if (display::Stage* stage = display::Stage::current()) stage->setTouchable(touchable);
}

template <class Item>
Item takeFirst(std::deque<Item>& queue) {
    Item first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

void AtlasKeeper::takeInterest(const Callback<>& callback, const AtlasList& paths) {
    if (!loading_.empty()) return waitingInterests_.push_back({callback, paths});

    for (const std::string& path : paths) {
        Atlas& atlas = atlases_[path];
        // Interest is counted even when there is nothing to load, so each path taken needs its own
        // release. A path listed twice counts twice but is queued once.
        if (atlas.interest++ > 0 || !enqueueFiles(path)) continue;
        atlas.loading = true;
        loading_.push_back(path);
    }
    // With nothing to load, the callback runs within this call.
    if (loading_.empty()) return callback();

    setStageTouchable(false);
    Asset::loadQueue(bind(this, [this, callback] { finishLoad(callback); }));
}

void AtlasKeeper::finishLoad(const Callback<>& callback) {
    // All properties go in before any dependant is told, so that one can already look up its
    // numbers when it hears of the load.
    for (const std::string& path : loading_) {
        const std::string properties = propertiesPathOf(path);
        if (const std::string* file = Asset::manager().bytes(properties)) {
            properties_.add(AssetStore::baseName(properties), *file);
        }
    }
    // `loading_` stays filled during this loop, so interests and releases that dependants ask for
    // are queued instead of changing the list under the iteration.
    for (const std::string& path : loading_) {
        atlases_[path].loading = false;
        tellDependants(path, &IAtlasDependency::atlasAvailable);
    }
    // Cleared, and touch restored, before the callback: the callback may start the next load,
    // which fills the list and blocks touch again.
    loading_.clear();
    setStageTouchable(true);
    callback();
    runWaitingRequests();
}

// Releases go first. An interest that starts a load ends the second loop, and the rest wait for
// that load's `finishLoad`.
void AtlasKeeper::runWaitingRequests() {
    while (loading_.empty() && !waitingReleases_.empty()) releaseInterest(takeFirst(waitingReleases_));
    while (loading_.empty() && !waitingInterests_.empty()) {
        const Interest interest = takeFirst(waitingInterests_);
        takeInterest(interest.callback, interest.paths);
    }
}

void AtlasKeeper::releaseInterest(const AtlasList& paths) {
    if (!loading_.empty()) return waitingReleases_.push_back(paths);

    for (const std::string& path : paths) {
        int& interest = atlases_[path].interest;
        // A release at zero interest is ignored, so the count never goes negative.
        if (interest > 0 && --interest == 0) freeAtlas(path);
    }
}

void AtlasKeeper::freeAtlas(const std::string& path) {
    // Told while the textures still exist, though `loaded` is already false because the interest
    // has reached zero.
    tellDependants(path, &IAtlasDependency::atlasUnavailable);

    const std::string properties = propertiesPathOf(path);
    properties_.remove(AssetStore::baseName(properties));
    Asset::manager().removeBytes(properties);

    for (int page = 1; Asset::provider().hasKey(pageFile(path, page, ".atf")); ++page) {
        const std::string name = AssetStore::baseName(pageFile(path, page, ".atf"));
        Asset::manager().removeAtlas(name);
        // A page whose region list was damaged has stayed a loose texture.
        Asset::manager().removeTexture(name);
    }
}

void AtlasKeeper::addDependant(IAtlasDependency& dependant) {
    Atlas& atlas = atlases_[dependant.atlas()];
    Binding& binding = atlas.bindings[&dependant];
    // A repeated call keeps the first order number. An entry whose object has died counts as
    // unbound, so a new object at the same address gets a fresh one.
    if (!binding.dependant) binding = {++bindingCount_, dependant};
    if (loaded(dependant.atlas())) dependant.atlasAvailable();
}

// An atlas without page files also counts as loaded while someone is interested in it.
bool AtlasKeeper::loaded(const std::string& path) const {
    const auto atlas = atlases_.find(path);
    return atlas != atlases_.end() && atlas->second.interest > 0 && !atlas->second.loading;
}

std::vector<Ref<display::TexturePage>> AtlasKeeper::pages(const AtlasList& paths) const {
    std::vector<Ref<display::TexturePage>> pages;
    for (const std::string& path : paths) {
        if (!loaded(path)) continue;
        for (int page = 1; Asset::provider().hasKey(pageFile(path, page, ".atf")); ++page) {
            const display::TextureAtlas* atlas =
                Asset::manager().atlas(AssetStore::baseName(pageFile(path, page, ".atf")));
            if (atlas) pages.emplace_back(atlas->page().page());
        }
    }
    return pages;
}

// Looks the binding up by the dependant's current atlas, so this must run before that path
// changes.
void AtlasKeeper::removeDependant(IAtlasDependency& dependant) {
    atlases_[dependant.atlas()].bindings.erase(&dependant);
}

void AtlasKeeper::tellDependants(const std::string& path, void (IAtlasDependency::*news)()) {
    auto& bindings = atlases_[path].bindings;
    std::erase_if(bindings, [](const auto& entry) { return !entry.second.dependant; });

    // The hashed bindings have no useful order, and a call may add or remove some. The round
    // therefore runs over a copy sorted by binding order, and skips those unbound meanwhile.
    std::map<std::uint64_t, IAtlasDependency*> inOrder;
    for (const auto& entry : bindings) inOrder[entry.second.order] = entry.second.dependant;
    for (const auto& entry : inOrder) {
        if (bindings.contains(entry.second)) (entry.second->*news)();
    }
}

}  // namespace assets

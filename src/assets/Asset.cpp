/*
 * Fronts one file-wide `Service` with static methods: the provider turns paths into locations, the
 * store loads and holds the assets, and the keeper handles interest in atlases and their
 * dependants. `setup` has to come first for whatever goes through `provider()` or `manager()`,
 * which throw without it. Texture lookups are more lenient and treat a service without a store as
 * one that finds nothing. Failed lookups and damaged files are announced through the two events in
 * the same struct.
 */
#include "assets/Asset.h"

#include "assets/AtlasImage.h"
#include "assets/AtlasKeeper.h"
#include "platform/runtime/Device.h"

namespace assets {

namespace {

constexpr int PARALLEL_CONNECTIONS = 5;

struct Service {
    Ref<IAssetProvider> provider;
    Ref<display::AssetStore> store;
    Ref<AtlasKeeper> keeper;
    Event<std::string> onTextureMissing;
    Event<std::string> onFileDamaged;
};

Service service;
// Replaces the whole struct, so the listeners of both events go too, and `setup` is allowed again.
const core::OnReset forgetService([] { service = {}; });

AtlasKeeper& keeper() {
    // Made on first use, so reaching the keeper does not depend on `setup`.
    if (!service.keeper) service.keeper = make<AtlasKeeper>();
    return *service.keeper;
}

template <class Part>
Part& required(const Ref<Part>& part) {
    if (!part) throw std::logic_error("The asset service has not been set up.");
    return *part;
}

void traceIfAtlasMissing(const std::string& name, std::string_view wanted) {
    // "map/tile" gives "map", whose first page is then sought as "map-1". A name without a slash
    // is taken whole.
    const std::string atlas = name.substr(0, name.find('/'));
    // Names under these two are never traced, whether their atlas is loaded or not.
    if (atlas == "hud" || atlas == "splash" || (service.store && service.store->atlas(atlas + "-1"))) return;
    runtime::trace(fmt::format("\t!!! texture atlas missing for {} '{}' !!!", wanted, name));
}

}  // namespace

void Asset::setup(IAssetProvider& provider, Callback<> complete, int scaleFactor) {
    if (service.provider) throw std::logic_error("It is not allowed to set the asset provider a second time!");
    service.provider = provider;
    service.store = make<display::AssetStore>(scaleFactor, PARALLEL_CONNECTIONS);
    // Attached before the splash atlas is requested, so that damage found in that first load is
    // reported as well.
    service.store->onDamaged.add(unowned([](const std::string& location) { reportDamaged(location); }));
    atlasInterest(complete, {"assets/{X}/splash"});
}

void Asset::init(Callback<> complete) {
    atlasInterest(complete, {"assets/{X}/hud"});
}

AtlasList Asset::STANDARD_ATLAS_LIST() {
    return {"assets/{X}/chests",         "assets/{X}/fi",          "assets/{X}/map", "assets/{X}/monstercards",
            "assets/{X}/monsterdetails", "assets/{X}/monsterstuff"};
}

IAssetProvider& Asset::provider() {
    return required(service.provider);
}

display::AssetStore& Asset::manager() {
    return required(service.store);
}

void Asset::enqueueWithName(const std::string& path, const std::string& name,
                            std::optional<display::TextureOptions> options) {
    // A path that the provider has no key for is skipped without an error, so asking for optional
    // files is fine.
    if (provider().hasKey(path)) manager().enqueue(provider().getAssetPath(path), name, options);
}

void Asset::loadQueue(Callback<> complete) {
    manager().loadQueue(complete);
}

void Asset::atlasInterest(Callback<> callback, const AtlasList& atlases) {
    keeper().takeInterest(callback, atlases);
}

void Asset::atlasDisinterest(const AtlasList& atlases) {
    keeper().releaseInterest(atlases);
}

std::vector<Ref<display::TexturePage>> Asset::pagesOf(const AtlasList& atlases) {
    return keeper().pages(atlases);
}

display::Texture* Asset::getTexture(const std::string& name) {
    traceIfAtlasMissing(name, "subtexture");
    display::Texture* texture = service.store ? service.store->texture(name) : nullptr;
    // The result is settled before the event goes out: a listener that loads the texture helps the
    // next call, and this one still returns null.
    if (!texture) service.onTextureMissing.emit(name);
    return texture;
}

display::TextureList Asset::getTextures(const std::string& prefix) {
    traceIfAtlasMissing(prefix, "subtextures");
    display::TextureList textures = service.store ? service.store->textures(prefix) : display::TextureList();
    // One event for the whole prefix, and only if nothing matched; a partly filled list passes
    // unreported.
    if (textures.empty()) service.onTextureMissing.emit(prefix);
    return textures;
}

display::TextureList Asset::findTextures(const std::string& prefix) {
    return service.store ? service.store->textures(prefix) : display::TextureList();
}

std::optional<display::Rect> Asset::getScaleRect(const std::string& name, display::Texture* texture) {
    // A caller that already has the texture saves the lookup. Going to the store directly, not
    // through `getTexture`, keeps a missing name from raising the event.
    if (!texture && service.store) texture = service.store->texture(name);
    return texture ? keeper().properties().scaleRect(name, texture->width(), texture->height()) : std::nullopt;
}

Ref<AtlasImage> Asset::getImage(const std::string& name) {
    return make<AtlasImage>(name);
}

void Asset::addDependency(IAtlasDependency& dependant) {
    keeper().addDependant(dependant);
}

bool Asset::atlasLoaded(const std::string& atlas) {
    return keeper().loaded(atlas);
}

void Asset::removeDependency(IAtlasDependency& dependant) {
    keeper().removeDependant(dependant);
}

Event<std::string>& Asset::onTextureMissing() {
    return service.onTextureMissing;
}

Event<std::string>& Asset::onFileDamaged() {
    return service.onFileDamaged;
}

void Asset::reportDamaged(const std::string& location) {
    service.onFileDamaged.emit(location);
}

}  // namespace assets

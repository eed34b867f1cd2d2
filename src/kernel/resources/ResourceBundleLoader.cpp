/*
 * Fetches bundle files through the asset queue and hands them to the ResourceManager. Names are
 * queued per locale under a store name that encodes locale and id, and after the download each
 * stored file is taken out, parsed and added. The names are remembered, so that a change of the
 * locale chain can queue what the new locales lack.
 */
#include "kernel/resources/ResourceBundleLoader.h"

#include "assets/Asset.h"
#include "kernel/resources/ResourceManager.h"

namespace kernel {
namespace {

using assets::Asset;

constexpr std::string_view FOLDER = "locale/";

Ref<ResourceBundleLoader> loader;
const core::OnReset forgetLoader([] { loader = nullptr; });

bool isHeldInSomeLocale(const std::string& name) {
    const ResourceManager& resources = ResourceManager::getInstance();
    const auto holds = [&](const std::string& locale) {
        return resources.getBundle(ResourceBundleLoader::bundleId(name), locale) != nullptr;
    };
    return std::any_of(resources.locales().begin(), resources.locales().end(), holds);
}

void turnIntoBundle(const std::string& storeName) {
    // Listeners hear of each bundle at once, and one that loads texts itself takes the remaining files.
    const std::string* stored = Asset::manager().bytes(storeName);
    if (!stored) return;
    // The copy is needed because the next line drops the stored bytes, while the parser still has
    // to read them.
    const std::string data = *stored;
    Asset::manager().removeBytes(storeName);

    const std::vector<std::string> parts = text::split(storeName, "/");
    // "locale/de/monsters_skills" splits into the folder, the locale and the id. An empty file
    // leaves the store without becoming a bundle.
    if (data.empty() || parts.size() < 3) return;
    ResourceManager::getInstance().addBundle(*make<ResourceBundle>(parts[1], parts[2], data));
}

}  // namespace

ResourceBundleLoader& ResourceBundleLoader::instance() {
    if (!loader) {
        loader = make<ResourceBundleLoader>();
        // Done only on creation, so that one chain change starts one reload.
        ResourceManager::getInstance().onLocaleChainChange.add(
            bind(loader.get(), &ResourceBundleLoader::reloadForNewChain));
    }
    return *loader;
}

std::string ResourceBundleLoader::bundleId(const std::string& name) {
    return text::replaceFirst(name, "/", "_");
}

void ResourceBundleLoader::load(const Callback<>& completion) {
    Asset::loadQueue(bind(this, [completion] {
        for (const std::string& storeName : Asset::manager().bytesNames(FOLDER)) turnIntoBundle(storeName);
        completion();
    }));
}

void ResourceBundleLoader::enqueAndLoad(const std::string& name, const Callback<>& completion) {
    enqueName(name);
    load(completion);
}

void ResourceBundleLoader::enqueName(const std::string& name) {
    if (!lists::contains(names_, name)) names_.push_back(name);
    const ResourceManager& resources = ResourceManager::getInstance();
    const std::string id = bundleId(name);
    for (const std::string& locale : resources.localeChain()) {
        // The locale is named explicitly: a search along the chain would find the bundle of
        // another locale and hide that this one is missing.
        if (resources.getBundle(id, locale)) continue;
        const std::string folder = fmt::format("{}{}/", FOLDER, locale);
        Asset::enqueueWithName(folder + name + ".properties", folder + id);
    }
}

void ResourceBundleLoader::reloadForNewChain() {
    // Names without a bundle in any locale are skipped. enqueName finds each of these names
    // already listed, so names_ does not grow during the loop.
    for (const std::string& name : names_) {
        if (isHeldInSomeLocale(name)) enqueName(name);
    }
    load();
}

}  // namespace kernel

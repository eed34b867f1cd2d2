#include "kernel/resources/ResourceManager.h"

#include "kernel/log/Logger.h"
#include "platform/runtime/Device.h"

namespace kernel {
namespace {

std::optional<ResourceManager> manager;
const core::OnReset forgetManager([] { manager.reset(); });

}  // namespace

ResourceManager& ResourceManager::getInstance() {
    if (!manager) manager = ResourceManager();
    return *manager;
}

ResourceManager::ResourceManager() : localeChain_{runtime::device().languageCode()} {}

void ResourceManager::setLocaleChain(const std::vector<std::string>& chain) {
    for (const std::string& locale : chain) {
        if (!lists::contains(locales_, locale))
            throw std::invalid_argument("Invalid locale detected: '" + locale + "'");
    }
    const bool differs = chain != localeChain_;
    localeChain_ = chain;
    onChange.execute();
    if (differs) onLocaleChainChange.execute();
}

std::string ResourceManager::locale() const {
    return localeChain_.empty() ? runtime::device().languageCode() : localeChain_.front();
}

void ResourceManager::addBundle(ResourceBundle& bundle, bool commit) {
    const std::string fallback = localeChain_.empty() ? locale() : localeChain_.back();
    bundles_[{bundle.id(), bundle.locale().empty() ? fallback : bundle.locale()}] = bundle;
    if (commit) onChange.execute();
}

void ResourceManager::removeBundle(const std::string& id, const std::string& locale, bool commit) {
    std::vector<Ref<ResourceBundle>> removed;
    for (const std::string& each : locale.empty() ? locales_ : std::vector{locale}) {
        if (const auto entry = bundles_.extract({id, each})) removed.push_back(entry.mapped());
    }
    for (ResourceBundle* bundle : removed) bundle->dispose();
    if (commit && !removed.empty()) onChange.execute();
}

ResourceBundle* ResourceManager::getBundle(const std::string& id, const std::string& locale) const {
    if (!locale.empty()) {
        const auto found = bundles_.find(BundleOrder::Key{id, locale});
        return found == bundles_.end() ? nullptr : found->second.get();
    }
    for (const std::string& each : localeChain_) {
        if (ResourceBundle* bundle = getBundle(id, each)) return bundle;
    }
    Logger::instance().log(LogLevelE::DEBUG, "ResourceManager", "Bundle '" + id + "' not found!");
    return nullptr;
}

bool ResourceManager::hasProperty(const std::string& id, const std::string& key, const std::string& locale) const {
    return bundleWith(id, key, locale) != nullptr;
}

std::string ResourceManager::getString(const std::string& id, const std::string& key, const TextParameters& parameters,
                                       const std::string& locale) const {
    return findString(id, key, parameters, locale).value_or("");
}

std::optional<std::string> ResourceManager::findString(const std::string& id, const std::string& key,
                                                       const TextParameters& parameters,
                                                       const std::string& locale) const {
    const ResourceBundle* bundle = lookUp(id, key, locale);
    return bundle ? bundle->getString(key, parameters) : std::nullopt;
}

int ResourceManager::getInt(const std::string& id, const std::string& key, const std::string& locale) const {
    const ResourceBundle* bundle = lookUp(id, key, locale);
    return bundle ? bundle->getInt(key) : 0;
}

double ResourceManager::getNumber(const std::string& id, const std::string& key, const std::string& locale) const {
    const ResourceBundle* bundle = lookUp(id, key, locale);
    return bundle ? bundle->getNumber(key) : numbers::NOT_SET;
}

std::optional<std::string> ResourceManager::getObject(const std::string& id, const std::string& key,
                                                      const std::string& locale) const {
    const ResourceBundle* bundle = lookUp(id, key, locale);
    return bundle ? bundle->getObject(key) : std::nullopt;
}

ResourceBundle* ResourceManager::bundleWith(const std::string& id, const std::string& key,
                                            const std::string& locale) const {
    for (const std::string& each : locale.empty() ? std::span(localeChain_) : std::span(&locale, 1)) {
        ResourceBundle* bundle = getBundle(id, each);
        if (bundle && bundle->hasProperty(key)) return bundle;
    }
    return nullptr;
}

ResourceBundle* ResourceManager::lookUp(const std::string& id, const std::string& key,
                                        const std::string& locale) const {
    if (ResourceBundle* bundle = bundleWith(id, key, locale)) return bundle;
    Logger::instance().log(LogLevelE::DEBUG, "ResourceBundle",
                           fmt::format("Property '{}' not found in bundle '{}'.", key, id));
    return nullptr;
}

std::string localized(const std::string& bundleId, const std::string& key, const TextParameters& parameters) {
    return ResourceManager::getInstance().getString(bundleId, key, parameters);
}

}  // namespace kernel

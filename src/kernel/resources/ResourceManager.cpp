/*
 * Stores the text bundles by id and locale and finds texts in them along the locale chain. The
 * chain is searched from its front, and a bundle that lacks the key does not stop the search, so a
 * single missing text falls back to a later locale. Text getters report each text they find
 * through onTextMade. Changes to bundles or chain are announced by onChange, and a chain that
 * really differs also by onLocaleChainChange, which makes the ResourceBundleLoader fetch missing
 * files.
 */
#include "kernel/resources/ResourceManager.h"

#include "kernel/log/Logger.h"
#include "platform/core/plurals.h"
#include "platform/runtime/Device.h"

namespace kernel {
namespace {

std::optional<ResourceManager> manager;
/// Joins a text's key to the kind of thing that it is written for. No other key holds it, so a text for one kind is
/// never taken for one of the texts that name a kind after "_", as "combatType_skill" names the kind of a skill.
constexpr auto KIND_SEPARATOR = ".";
// After a reset the next getInstance() builds a new manager, so a reference must not be kept
// across one.
const core::OnReset forgetManager([] { manager.reset(); });

}  // namespace

ResourceManager& ResourceManager::getInstance() {
    if (!manager) manager = ResourceManager();
    return *manager;
}

// Until setLocaleChain is called, the chain holds just the language of the device.
ResourceManager::ResourceManager() : localeChain_{runtime::device().languageCode()} {}

void ResourceManager::setLocaleChain(const std::vector<std::string>& chain) {
    // The whole chain is checked before anything changes, so a throw leaves the old one in force.
    for (const std::string& locale : chain) {
        if (!lists::contains(locales_, locale))
            throw std::invalid_argument("Invalid locale detected: '" + locale + "'");
    }
    // Compared before the assignment, which would make both equal. Setting the same chain again
    // still runs onChange, but starts no reload of bundles.
    const bool differs = chain != localeChain_;
    localeChain_ = chain;
    onChange.execute();
    if (differs) onLocaleChainChange.execute();
}

std::string ResourceManager::locale() const {
    return localeChain_.empty() ? runtime::device().languageCode() : localeChain_.front();
}

// A bundle without a locale is filed under the last one of the chain, the final fallback: with
// "de", "en" it goes under "en". A bundle already held under the same id and locale is replaced.
// Pass false for `commit` to add several and announce them together.
void ResourceManager::addBundle(ResourceBundle& bundle, bool commit) {
    const std::string fallback = localeChain_.empty() ? locale() : localeChain_.back();
    bundles_[{bundle.id(), bundle.locale().empty() ? fallback : bundle.locale()}] = bundle;
    if (commit) onChange.execute();
}

// An empty locale removes the bundle from every known locale. The references in `removed` keep the
// bundles alive until they are disposed, and listeners are told last, when lookups no longer find
// them. If nothing was removed, nothing is announced.
void ResourceManager::removeBundle(const std::string& id, const std::string& locale, bool commit) {
    std::vector<Ref<ResourceBundle>> removed;
    for (const std::string& each : locale.empty() ? locales_ : std::vector{locale}) {
        if (const auto entry = bundles_.extract({id, each})) removed.push_back(entry.mapped());
    }
    for (ResourceBundle* bundle : removed) bundle->dispose();
    if (commit && !removed.empty()) onChange.execute();
}

// With a locale this is an exact and silent lookup; without one it tries the chain, and logs only
// once all of it has failed. The manager keeps ownership, and removeBundle empties the bundle even
// if a caller still holds the pointer.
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

// Uses bundleWith rather than lookUp, so that merely asking does not log a missing key.
bool ResourceManager::hasProperty(const std::string& id, const std::string& key, const std::string& locale) const {
    return bundleWith(id, key, locale) != nullptr;
}

// A missing text and an empty one look the same here; findString tells them apart.
std::string ResourceManager::getString(const std::string& id, const std::string& key, const TextParameters& parameters,
                                       const std::string& locale) const {
    return findString(id, key, parameters, locale).value_or("");
}

std::optional<std::string> ResourceManager::findString(const std::string& id, const std::string& key,
                                                       const TextParameters& parameters,
                                                       const std::string& locale) const {
    const ResourceBundle* bundle = lookUp(id, key, locale);
    if (!bundle) return std::nullopt;
    std::optional<std::string> text = bundle->getString(key, parameters);
    if (text) told(*bundle, key, parameters, *text);
    return text;
}

std::string ResourceManager::getCountedString(const std::string& id, const std::string& stem,
                                              const std::vector<double>& counts,
                                              const TextParameters& parameters) const {
    // The key is chosen anew for each locale, because plural categories depend on the language.
    // Any form in an earlier locale, even the bare stem, wins over a closer form in a later one.
    for (const std::string& locale : localeChain_) {
        const ResourceBundle* bundle = getBundle(id, locale);
        if (!bundle) continue;
        if (const auto key = countedKey(*bundle, locale, stem, counts)) {
            std::string text = bundle->getString(*key, parameters).value_or("");
            // Listeners get the key that was chosen as well as the stem and counts that led to it.
            told(*bundle, *key, parameters, text, stem, counts);
            return text;
        }
    }
    Logger::instance().log(LogLevelE::DEBUG, "ResourceBundle",
                           fmt::format("No counted property '{}' in bundle '{}'.", stem, id));
    return {};
}

std::string ResourceManager::getKindString(const std::string& id, const std::string& key, const std::string& kind,
                                           const TextParameters& parameters) const {
    const std::string ofKind = key + KIND_SEPARATOR + kind;
    for (const std::string& locale : localeChain_) {
        const ResourceBundle* bundle = getBundle(id, locale);
        if (!bundle) continue;
        // Both keys are tried in one locale before the next. For "title" and the kind "boss", a
        // plain "title" in the first locale wins over "title.boss" in the second, so the player's
        // language comes before the more specific text.
        const std::string& found = !kind.empty() && bundle->hasProperty(ofKind) ? ofKind : key;
        if (!bundle->hasProperty(found)) continue;
        std::string text = bundle->getString(found, parameters).value_or("");
        told(*bundle, found, parameters, text);
        return text;
    }
    Logger::instance().log(LogLevelE::DEBUG, "ResourceBundle",
                           fmt::format("Property '{}' for '{}' not found in bundle '{}'.", key, kind, id));
    return {};
}

void ResourceManager::told(const ResourceBundle& bundle, const std::string& key, const TextParameters& parameters,
                           const std::string& text, const std::string& stem, const std::vector<double>& counts) {
    // Spares copying the parameters and the text when nobody listens.
    if (onTextMade.empty()) return;
    onTextMade.emit(MadeText{bundle.id(), key, stem, counts, parameters.texts(), text});
}

// Tries the keys from the most exact to the most general. In English, the stem "days" with the
// counts 1 and 5 gives "days_1_X", "days_one_X", "days_X_X" and at last "days".
std::optional<std::string> ResourceManager::countedKey(const ResourceBundle& bundle, const std::string& locale,
                                                       const std::string& stem, const std::vector<double>& counts) {
    // The forms that each count may take, the closest first.
    std::vector<std::vector<std::string>> forms;
    for (const double count : counts) {
        std::vector<std::string>& own = forms.emplace_back();
        // The literal "1" comes before the category because "one" can cover more numbers, such as
        // 21 in Russian.
        if (count == 1) own.emplace_back("1");
        // "other" gets no form of its own; such a count is left to "X".
        if (std::string category = text::pluralCategory(locale, count); category != "other") own.push_back(category);
        // Added for every count, so no list is empty and index 0 is valid for each wheel.
        own.emplace_back("X");
    }
    // Every combination, in order, as an odometer whose first wheel turns slowest.
    std::vector<std::size_t> chosen(forms.size(), 0);
    // Without counts there are no wheels: the key is the stem itself, and the loop ends after one
    // pass.
    while (true) {
        std::string key = stem;
        for (std::size_t i = 0; i < forms.size(); ++i) key += "_" + forms[i][chosen[i]];
        if (bundle.hasProperty(key)) return key;
        // The last wheel moves on, and one that runs over returns to 0 and carries to its left.
        // With 3 and 1 forms, (0,0) is followed by (1,0) and (2,0); then both run over, `wheel`
        // reaches 0 and every combination has been tried.
        std::size_t wheel = forms.size();
        while (wheel > 0 && ++chosen[wheel - 1] == forms[wheel - 1].size()) chosen[--wheel] = 0;
        if (wheel == 0) break;
    }
    if (bundle.hasProperty(stem)) return stem;
    return std::nullopt;
}

// lookUp returns a bundle only if it holds the key, so a miss is logged there and the bundle's own
// warning is not reached.
int ResourceManager::getInt(const std::string& id, const std::string& key, const std::string& locale) const {
    const ResourceBundle* bundle = lookUp(id, key, locale);
    return bundle ? bundle->getInt(key) : 0;
}

// A missing key gives NaN, which, unlike the 0 of getInt, cannot be mistaken for a stored zero.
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
    // A named locale is treated as a chain of one, viewed in place without a copy, so no other
    // locale is tried for it.
    for (const std::string& each : locale.empty() ? std::span(localeChain_) : std::span(&locale, 1)) {
        ResourceBundle* bundle = getBundle(id, each);
        if (bundle && bundle->hasProperty(key)) return bundle;
    }
    return nullptr;
}

// The logging form of bundleWith, for getters that expect the key to exist.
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

std::string localizedCount(const std::string& bundleId, const std::string& stem, const std::vector<double>& counts,
                           const TextParameters& parameters) {
    return ResourceManager::getInstance().getCountedString(bundleId, stem, counts, parameters);
}

std::string localizedCount(const std::string& bundleId, const std::string& stem, double count,
                           const TextParameters& parameters) {
    // The braces make a list that holds the count, not a list of that length.
    return localizedCount(bundleId, stem, std::vector{count}, parameters);
}

// Falls back to the general text of `key` when a locale has none for the kind, and gives an empty
// string if no locale of the chain has either.
std::string localizedFor(const std::string& bundleId, const std::string& key, const std::string& kind,
                         const TextParameters& parameters) {
    return ResourceManager::getInstance().getKindString(bundleId, key, kind, parameters);
}

}  // namespace kernel

#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/Signal.h"
#include "kernel/resources/ResourceBundle.h"

namespace kernel {

/// A text as the locale service made it: where it came from and what filled it.
struct MadeText {
    std::string bundle;
    /// The key whose text it is; for a counted text, that of the form that the counts chose ("actionCooldown_few").
    std::string key;
    /// For a counted text, its stem and its counts; otherwise empty.
    std::string stem;
    std::vector<double> counts;
    std::vector<std::string> parameters;
    std::string text;
};

/// The locale service: every text that the client shows is looked up here, by bundle id and key.
///
/// A look-up tries the locales of the chain in order, unless it names one `locale`, which then has no fallback.
/// One that finds nothing is logged; ask `hasProperty` first where a key may be missing.
class ResourceManager {
public:
    static ResourceManager& getInstance();

    /// The supported locales, such as "de_DE".
    const std::vector<std::string>& locales() const { return locales_; }
    void setLocales(std::vector<std::string> locales) { locales_ = std::move(locales); }

    /// The locale of the texts first, the fallback last. At first it is the device's language code alone.
    const std::vector<std::string>& localeChain() const { return localeChain_; }
    /// Throws `std::invalid_argument` for a locale that is not supported.
    void setLocaleChain(const std::vector<std::string>& chain);
    std::string locale() const;

    /// Replaces the bundle of the same id and locale. A bundle without a locale belongs to the fallback.
    void addBundle(ResourceBundle& bundle, bool commit = true);
    /// Without a locale, from all the supported ones.
    void removeBundle(const std::string& id, const std::string& locale = {}, bool commit = true);
    ResourceBundle* getBundle(const std::string& id, const std::string& locale = {}) const;

    bool hasProperty(const std::string& id, const std::string& key, const std::string& locale = {}) const;
    /// Empty when there is no such text.
    std::string getString(const std::string& id, const std::string& key, const TextParameters& parameters = {},
                          const std::string& locale = {}) const;
    /// `getString` for callers to whom a missing text differs from an empty one.
    std::optional<std::string> findString(const std::string& id, const std::string& key,
                                          const TextParameters& parameters = {}, const std::string& locale = {}) const;
    /// The text that fits one or more counts, of those that the language of the text writes. Its key is `stem`
    /// followed, for each count in turn, by "_" and a form: "1" for exactly one, the count's plural category in that
    /// language ("one", "few", "many"...), or "X" for any count; "actionCooldown_few" is Polish for 2 to 4 turns and
    /// 22 to 24. Each count tries those forms in that order and takes the first that the bundle has, the first count
    /// before the second; a text written without forms is `stem` alone, for every count. All forms come from the
    /// first bundle of the chain that has the text for any count, so one language never borrows another's. Empty
    /// when there is no such text.
    std::string getCountedString(const std::string& id, const std::string& stem, const std::vector<double>& counts,
                                 const TextParameters& parameters = {}) const;
    /// The text of `key` said of a thing of one kind: "monster", "stage", "skill", "item", "chest", as the thing's
    /// `kind()` names it. Where a language makes the text agree with the thing's gender or class, it writes a text for
    /// that kind under `key` followed by "." and the kind ("new.skill" says "Nowa!" where "new" says "Nowy!"); where it
    /// needs no difference it writes `key` alone, for every kind. Both come from the first bundle of the chain that has
    /// either, so a language that writes `key` alone never borrows another's text for the kind. An empty kind asks for
    /// `key`. Empty when there is no such text.
    std::string getKindString(const std::string& id, const std::string& key, const std::string& kind,
                              const TextParameters& parameters = {}) const;
    int getInt(const std::string& id, const std::string& key, const std::string& locale = {}) const;
    double getNumber(const std::string& id, const std::string& key, const std::string& locale = {}) const;
    std::optional<std::string> getObject(const std::string& id, const std::string& key,
                                         const std::string& locale = {}) const;

    /// The chain has been set, or bundles have come or gone: time to read texts again.
    Signal<> onChange;
    /// The chain has become a different one.
    Signal<> onLocaleChainChange;
    /// Hears of every text that a look-up finds, as it is made, to tell which key and which values a text on the
    /// screen comes from. It outlives the service, and a look-up pays for the record only while someone listens.
    static inline Event<MadeText> onTextMade;

private:
    ResourceManager();

    ResourceBundle* bundleWith(const std::string& id, const std::string& key, const std::string& locale) const;
    ResourceBundle* lookUp(const std::string& id, const std::string& key, const std::string& locale) const;
    /// Tells `onTextMade` of a text that was found, if anyone listens.
    static void told(const ResourceBundle& bundle, const std::string& key, const TextParameters& parameters,
                     const std::string& text, const std::string& stem = {}, const std::vector<double>& counts = {});
    static std::optional<std::string> countedKey(const ResourceBundle& bundle, const std::string& locale,
                                                 const std::string& stem, const std::vector<double>& counts);

    std::vector<std::string> locales_;
    std::vector<std::string> localeChain_;
    /// Orders bundles by id and locale, and finds one without copying the two texts.
    struct BundleOrder {
        using is_transparent = void;
        using Key = std::pair<std::string_view, std::string_view>;
        static Key key(const std::pair<std::string, std::string>& idAndLocale) {
            return {idAndLocale.first, idAndLocale.second};
        }
        static Key key(const Key& idAndLocale) { return idAndLocale; }
        bool operator()(const auto& left, const auto& right) const { return key(left) < key(right); }
    };

    /// By id and locale.
    std::map<std::pair<std::string, std::string>, Ref<ResourceBundle>, BundleOrder> bundles_;
};

/// Short for `ResourceManager::getInstance().getString(...)`.
std::string localized(const std::string& bundleId, const std::string& key, const TextParameters& parameters = {});
/// Short for `ResourceManager::getInstance().getCountedString(...)`: the one way to pick a text by a count.
std::string localizedCount(const std::string& bundleId, const std::string& stem, const std::vector<double>& counts,
                           const TextParameters& parameters = {});
/// For one count.
std::string localizedCount(const std::string& bundleId, const std::string& stem, double count,
                           const TextParameters& parameters = {});
/// Short for `ResourceManager::getInstance().getKindString(...)`: the one way to pick a text by the kind of thing it
/// names or describes.
std::string localizedFor(const std::string& bundleId, const std::string& key, const std::string& kind,
                         const TextParameters& parameters = {});

}  // namespace kernel

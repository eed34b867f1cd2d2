/*
 * Asks ICU for the plural keyword of a count and returns it as plain text. `rulesOf` opens the
 * rules of a locale on first use and later serves them from a static map, which a reset empties.
 * Failing to open the rules or to select a keyword leads to "other".
 */
#include "platform/core/plurals.h"

#include <unicode/upluralrules.h>

#include <array>
#include <map>
#include <memory>

#include "platform/core/ResetList.h"

namespace text {
namespace {

constexpr auto OTHER = "other";

struct CloseRules {
    void operator()(UPluralRules* rules) const { uplrules_close(rules); }
};
using Rules = std::unique_ptr<UPluralRules, CloseRules>;

/// The rules of each language asked for, opened once: opening them reads the library's data.
std::map<std::string, Rules, std::less<>> opened;
// Clearing the map closes the rules, so a pointer from `rulesOf` must not be kept across a reset.
const core::OnReset forgetRules([] { opened.clear(); });

const UPluralRules* rulesOf(std::string_view locale) {
    const auto found = opened.find(locale);
    if (found != opened.end()) return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    Rules rules(uplrules_open(std::string(locale).c_str(), &status));
    if (U_FAILURE(status)) rules.reset();
    // A failed opening is stored as null, so the same locale is not tried again at every call.
    return opened.emplace(locale, std::move(rules)).first->second.get();
}

}  // namespace

std::string pluralCategory(std::string_view locale, double count) {
    const UPluralRules* rules = rulesOf(locale);
    if (!rules) return OTHER;
    // The longest keyword is five letters.
    std::array<UChar, 16> keyword{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uplrules_select(rules, count, keyword.data(), static_cast<int32_t>(keyword.size()), &status);
    if (U_FAILURE(status) || length <= 0) return OTHER;
    std::string category;
    // The keywords are ASCII, so narrowing each UTF-16 unit loses nothing.
    for (int32_t i = 0; i < length; ++i) category += static_cast<char>(keyword[i]);
    return category;
}

}  // namespace text

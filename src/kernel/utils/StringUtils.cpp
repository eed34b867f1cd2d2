#include "kernel/utils/StringUtils.h"

#include <cmath>

#include "kernel/resources/ResourceManager.h"

namespace kernel {
namespace {

/// A bundle cannot keep blanks at the ends of a text, so it writes them as underscores.
std::string separator(const std::string& key) {
    return text::replaceAll(localized("ui", key), "_", " ");
}

constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";
constexpr std::string_view NARROW_NO_BREAK_SPACE = "\xE2\x80\xAF";

/// How a language writes a number.
struct NumberForm {
    std::string_view language;
    std::string_view decimalMark;
    std::string_view groupMark;
    /// Whole parts shorter than this stay ungrouped: Spanish writes 1000 but 10.000.
    std::size_t groupedFrom;
};

constexpr NumberForm NUMBER_FORMS[] = {
    {"en", ".", ",", 4},
    {"de", ",", ".", 4},
    {"fr", ",", NARROW_NO_BREAK_SPACE, 4},
    {"it", ",", ".", 4},
    {"es", ",", ".", 5},
    {"pl", ",", NO_BREAK_SPACE, 5},
    {"tr", ",", ".", 4},
    {"pt", ",", NO_BREAK_SPACE, 5},
    {"el", ",", ".", 4},
    {"lt", ",", NO_BREAK_SPACE, 4},
};

const NumberForm& numberForm() {
    // Before the player's language is known the locale is the device's language code alone; both begin with it.
    const std::string language = ResourceManager::getInstance().locale().substr(0, 2);
    for (const NumberForm& form : NUMBER_FORMS) {
        if (form.language == language) return form;
    }
    return NUMBER_FORMS[0];
}

std::string grouped(const std::string& digits, const NumberForm& form) {
    if (digits.size() < form.groupedFrom) return digits;
    std::string result;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) result += form.groupMark;
        result += digits[i];
    }
    return result;
}

std::string inUnitsOf(double unit, const std::string& key, double input) {
    const double tenths = numbers::round(input / (unit / 10));
    return localized("ui", key, {numbers::toFixed(tenths / 10, 1)});
}

}  // namespace

std::string StringUtils::formatNumber(double value) {
    const std::string plain = numbers::toShownText(value);
    // NaN, the infinities and numbers written with an exponent have no digits to group.
    if (!std::isfinite(value) || plain.find('e') != std::string::npos) return plain;
    const NumberForm& form = numberForm();
    const bool negative = plain.front() == '-';
    const std::string magnitude = negative ? plain.substr(1) : plain;
    const auto point = magnitude.find('.');
    const std::string whole = magnitude.substr(0, point);
    std::string text = (negative ? "-" : "") + grouped(whole, form);
    if (point != std::string::npos) text += std::string(form.decimalMark) + magnitude.substr(point + 1);
    return text;
}

std::string StringUtils::formatPercent(double value) {
    const std::string number = formatNumber(value);
    return ResourceManager::getInstance().findString("generic", "percent", {number}).value_or(number + "%");
}

std::string StringUtils::buildList(const std::vector<std::string>& elements) {
    if (elements.empty()) return {};
    if (elements.size() == 1) return elements.front();
    const std::vector<std::string> allButLast(elements.begin(), elements.end() - 1);
    return text::join(allButLast, separator("listSeparator")) + separator("lastListSeparator") + elements.back();
}

std::string StringUtils::shortenThousand(double input) {
    if (input > 9'999 && input <= 999'999) return inUnitsOf(1'000, "overThousand", input);
    return shortenMillion(input);
}

std::string StringUtils::shortenMillion(double input) {
    if (input > 999'999) return inUnitsOf(1'000'000, "overMillion", input);
    return numbers::toText(numbers::round(input));
}

}  // namespace kernel

#include "kernel/utils/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "kernel/resources/ResourceManager.h"
#include "kernel/utils/Languages.h"

namespace kernel {
namespace {

/// A bundle cannot keep blanks at the ends of a text, so it writes them as underscores.
std::string separator(const std::string& key) {
    return text::replaceAll(localized("ui", key), "_", " ");
}

const Language& numberForm() {
    // Before the player's language is known the locale is the device's language code alone; both begin with it.
    const std::string locale = ResourceManager::getInstance().locale();
    for (const Language& form : languages()) {
        if (locale.starts_with(form.code())) return form;
    }
    return languages().front();
}

std::string grouped(const std::string& digits, const Language& form) {
    if (digits.size() < form.groupedFrom) return digits;
    std::string result;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) result += form.groupMark;
        result += digits[i];
    }
    return result;
}

/// The plain digits of `value` ("-1234.5") with the group and decimal marks of the player's language.
std::string withMarks(double value, const std::string& plain) {
    // NaN, the infinities and numbers written with an exponent have no digits to group.
    if (!std::isfinite(value) || plain.find('e') != std::string::npos) return plain;
    const Language& form = numberForm();
    const bool negative = plain.front() == '-';
    const std::string magnitude = negative ? plain.substr(1) : plain;
    const auto point = magnitude.find('.');
    const std::string whole = magnitude.substr(0, point);
    std::string text = (negative ? "-" : "") + grouped(whole, form);
    if (point != std::string::npos) text += std::string(form.decimalMark) + magnitude.substr(point + 1);
    return text;
}

std::string inUnitsOf(double unit, const std::string& key, double input) {
    const double tenths = numbers::round(input / (unit / 10));
    return localized("ui", key, {withMarks(tenths, numbers::toFixed(tenths / 10, 1))});
}

}  // namespace

std::string StringUtils::formatNumber(double value) {
    return withMarks(value, numbers::toShownText(value));
}

std::string StringUtils::formatPercent(double value) {
    const std::string number = formatNumber(value);
    return ResourceManager::getInstance().findString("generic", "percent", {number}).value_or(number + "%");
}

std::optional<unsigned> StringUtils::previewNumber(std::string shown, std::string_view sign) {
    for (const std::string_view part :
         {sign, std::string_view(" "), std::string_view("\u00a0"), std::string_view("\u202f")})
        shown = text::replaceAll(shown, std::string(part), "");
    if (shown.empty() ||
        !std::ranges::all_of(shown, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return numbers::toUint32(numbers::fromText(shown));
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
    return formatNumber(numbers::round(input));
}

}  // namespace kernel

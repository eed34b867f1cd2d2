#include "kernel/utils/StringUtils.h"

#include "kernel/resources/ResourceManager.h"

namespace kernel {
namespace {

/// A bundle cannot keep blanks at the ends of a text, so it writes them as underscores.
std::string separator(const std::string& key) {
    return text::replaceAll(localized("ui", key), "_", " ");
}

std::string inUnitsOf(double unit, const std::string& key, double input) {
    const double tenths = numbers::round(input / (unit / 10));
    return localized("ui", key, {numbers::toFixed(tenths / 10, 1)});
}

}  // namespace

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

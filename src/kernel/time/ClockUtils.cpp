#include "kernel/time/ClockUtils.h"

#include <fmt/format.h>

#include <span>

#include "kernel/resources/ResourceManager.h"

namespace kernel {
namespace {

struct Unit {
    char letter;
    int seconds;
    /// Whether it takes a leading zero when it follows another unit.
    bool padded;
};

constexpr Unit UNITS[] = {
    {'W', 604800, false}, {'D', 86400, false}, {'H', 3600, false}, {'M', 60, true}, {'S', 1, true}};

/// The units to show: from the largest that the time reaches, or from a larger one if too few follow that.
std::span<const Unit> visibleUnits(int count, int totalSeconds) {
    int first = 0;
    while (first + count < lists::count(UNITS) && totalSeconds < UNITS[first].seconds) ++first;
    return std::span(UNITS).subspan(first, count);
}

}  // namespace

std::string ClockUtils::createTimeString(int entities, int totalSeconds) {
    int rest = std::max(totalSeconds, 0);
    std::string key = "time_";
    std::vector<std::string> values;
    for (const Unit& unit : visibleUnits(entities == 1 || entities == 2 ? entities : 3, rest)) {
        const int digits = unit.padded && !values.empty() ? 2 : 1;
        values.push_back(fmt::format("{:0{}}", rest / unit.seconds, digits));
        key += unit.letter;
        rest %= unit.seconds;
    }
    return localized("ui", key, values);
}

}  // namespace kernel

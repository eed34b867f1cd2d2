/*
 * Builds duration texts by running the seconds through a shared set of converters, collecting the
 * letters and values of the visible units, and using the letters to choose a localized pattern.
 * The converters are made on first use and kept until a reset or a clear.
 */
#include "kernel/time/ClockUtils.h"

#include <fmt/format.h>

#include "kernel/resources/ResourceManager.h"
#include "kernel/time/ClockEntityConverters.h"

namespace kernel {
namespace {

// Indexed in step with the converters, so both must keep the same order.
constexpr std::string_view LETTERS = "WDHMS";

/// One-off texts reuse the same five converters, largest unit first.
std::vector<Ref<IClockEntityConverter>> converters;
const core::OnReset forgetConverters([] { converters.clear(); });

std::vector<Ref<IClockEntityConverter>>& pooledConverters() {
    if (converters.empty()) {
        converters = {make<ClockWeekConverterLO>(), make<ClockDayConverterLO>(), make<ClockHourConverterLO>(),
                      make<ClockMinuteConverterLO>(), make<ClockSecondConverterLO>()};
    }
    return converters;
}

}  // namespace

std::string ClockUtils::createTimeString(int entities, int totalSeconds) {
    // A negative time is worded as 0.
    const int seconds = std::max(totalSeconds, 0);
    std::string letters;
    std::vector<int> values;
    const auto& units = pooledConverters();
    for (std::size_t unit = 0; unit < units.size(); ++unit) {
        IClockEntityConverter& converter = *units[unit];
        // The converters are shared between calls, so the number of units has to be set before
        // isHidden is asked.
        converter.setVisibleEntities(entities);
        if (converter.isHidden(static_cast<unsigned>(converter.convertToTotal(seconds)))) continue;
        letters += LETTERS[unit];
        values.push_back(converter.convert(seconds));
    }
    return timeText(letters, values);
}

std::string ClockUtils::timeText(const std::string& letters, const std::vector<int>& values) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The first unit is never padded: 7500 seconds in two units give the letters "HM" and the
        // texts "2" and "05", looked up as "time_HM".
        const bool padded = i > 0 && (letters[i] == 'M' || letters[i] == 'S');
        texts.push_back(fmt::format("{:0{}}", values[i], padded ? 2 : 1));
    }
    return localized("ui", "time_" + letters, texts);
}

void ClockUtils::clear() {
    converters.clear();
}

}  // namespace kernel

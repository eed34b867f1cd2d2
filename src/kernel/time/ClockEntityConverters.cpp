/*
 * Splits a number of seconds into unit values and picks the visible units by comparing each unit's
 * total with fixed limits. The limits of the five converters fit together, so they have to be
 * changed as a set.
 */
#include "kernel/time/ClockEntityConverters.h"

namespace kernel {

// With 90000 seconds the hour total is 25, shown as 1 next to 1 day.
int ClockEntityConverter::convert(int totalSeconds) const {
    const int total = convertToTotal(totalSeconds);
    return wrap_ == 0 ? total : total % wrap_;
}

bool ClockWeekConverterLO::isHidden(unsigned total) const {
    return total == 0;
}

bool ClockDayConverterLO::isHidden(unsigned total) const {
    return total == 0 || (visibleEntities() == 1 && total > 6);
}

bool ClockHourConverterLO::isHidden(unsigned total) const {
    switch (visibleEntities()) {
        case 1: return total == 0 || total > 23;
        case 2: return total == 0 || total > 167;
        default: return false;
    }
}

// The limits are the last total before a larger group of units takes over: 59 is one short of an
// hour, 1439 of a day and 10079 of a week.
bool ClockMinuteConverterLO::isHidden(unsigned total) const {
    switch (visibleEntities()) {
        case 1: return total == 0 || total > 59;
        case 2: return total > 1439;
        default: return total > 10079;
    }
}

bool ClockSecondConverterLO::isHidden(unsigned total) const {
    switch (visibleEntities()) {
        case 1: return total > 59;
        case 2: return total > 3599;
        default: return total > 86399;
    }
}

}  // namespace kernel

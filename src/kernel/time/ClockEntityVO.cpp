/*
 * Caches one unit's value and visibility at a given time, and reports whether either has moved
 * since the last reading.
 */
#include "kernel/time/ClockEntityVO.h"

namespace kernel {

bool ClockEntityVO::updateValue(int totalSeconds) {
    if (!converter_) return false;
    const int value = converter_->convert(totalSeconds);
    // The total decides, not the wrapped value: at exactly one day the hour reads 0, but its total
    // of 24 can keep it visible.
    const bool visible = !converter_->isHidden(static_cast<unsigned>(converter_->convertToTotal(totalSeconds)));
    const bool changed = value != count || visible != isVisible_;
    count = value;
    isVisible_ = visible;
    return changed;
}

const std::string& ClockEntityVO::addCount(std::vector<int>& values) const {
    values.push_back(count);
    return currency;
}

}  // namespace kernel

#pragma once

#include <string>
#include <vector>

#include "kernel/time/ClockEntityConverters.h"

namespace kernel {

/// One unit of a live clock: its letter, and the value and visibility computed last.
class ClockEntityVO final : public virtual Object {
public:
    ClockEntityVO(IClockEntityConverter& converter, std::string currency)
        : currency(std::move(currency)), converter_(converter) {}

    IClockEntityConverter* converter() const { return converter_.get(); }
    bool isVisible() const { return isVisible_; }

    /// Returns whether the value or the visibility differs from before.
    bool updateValue(int totalSeconds);
    /// Appends the value, and returns the letter.
    const std::string& addCount(std::vector<int>& values) const;
    void dispose() { converter_.reset(); }

    const std::string currency;
    int count = 0;

private:
    Ref<IClockEntityConverter> converter_;
    bool isVisible_ = false;
};

}  // namespace kernel

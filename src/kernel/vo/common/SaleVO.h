#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/Signal.h"

namespace kernel {

class TimerVO;

/// A timed sale: the share of the price to pay, the products it applies to, and the window in which it is active.
class SaleVO final : public virtual Object {
public:
    /// `start` and `end` are in seconds from now. A target is a product tag, or a tag, "_" and a sku.
    SaleVO(int start, int end, std::uint32_t percent, std::vector<std::string> targets);

    /// The share of the price that the player pays, unsigned as the server sends it.
    std::uint32_t percent() const { return percent_; }
    std::int64_t savingPercent() const { return 100 - std::int64_t{percent_}; }
    const std::vector<std::string>& targets() const { return targets_; }
    bool isActive() const { return start_ <= 0 && end_ > 0; }

    /// Moves the window, without firing `onChange`.
    void update(int start, int end);

    bool matches(const std::string& target) const;
    /// Whether a target is `targetPart`, or begins with all of its "_"-separated parts.
    bool matchesPartial(const std::string& targetPart) const;

    /// The sale has begun or ended.
    Signal<> onChange;

private:
    void onTick();

    int start_ = 0;
    int end_ = 0;
    std::uint32_t percent_;
    std::vector<std::string> targets_;
    Ref<TimerVO> ticker_;
    int secondsCounted_ = 0;
};

}  // namespace kernel

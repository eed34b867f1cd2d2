/*
 * Holds the sale window as seconds relative to now and lets a ticker move it towards the past.
 * Each tick subtracts the elapsed seconds from both ends, and onChange fires only when that
 * switches the sale on or off.
 */
#include "kernel/vo/common/SaleVO.h"

#include "kernel/time/TimerVO.h"

namespace kernel {

SaleVO::SaleVO(int start, int end, std::uint32_t percent, std::vector<std::string> targets)
    : percent_(percent), targets_(std::move(targets)) {
    update(start, end);
}

void SaleVO::update(int start, int end) {
    start_ = start;
    end_ = end;
    // A window that has already ended needs no ticker. A running one is kept together with
    // secondsCounted_, so the next tick subtracts only the seconds since the last.
    if (end_ <= 0 || ticker_) return;
    ticker_ = make<TimerVO>();
    secondsCounted_ = 0;
    ticker_->onChange.add(bind(this, &SaleVO::onTick));
}

bool SaleVO::matches(const std::string& target) const {
    return lists::contains(targets_, target);
}

bool SaleVO::matchesPartial(const std::string& targetPart) const {
    if (targetPart.empty()) return false;
    return std::any_of(targets_.begin(), targets_.end(), [&](const std::string& target) {
        // The added "_" keeps "gem" from matching "gems_1", while "gem_1" matches.
        return target == targetPart || target.starts_with(targetPart + "_");
    });
}

void SaleVO::onTick() {
    const bool wasActive = isActive();
    // Uses the difference in counts, not a fixed second: a count that goes from 4 to 7 turns a
    // start of 3 into 0, which begins the sale.
    const int elapsed = ticker_->count() - secondsCounted_;
    secondsCounted_ = ticker_->count();
    start_ -= elapsed;
    end_ -= elapsed;
    if (end_ <= 0) {
        ticker_->dispose();
        // Clearing the reference lets a later update() start a new ticker.
        ticker_.reset();
    }
    if (isActive() != wasActive) onChange.execute();
}

}  // namespace kernel

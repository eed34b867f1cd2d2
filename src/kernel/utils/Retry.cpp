/*
 * Counts failures and spaces out the attempts that follow them.
 */
#include "kernel/utils/Retry.h"

#include <algorithm>

namespace kernel {

bool Retry::failed() {
    ++failures_;
    return !gaveUp();
}

void Retry::later(const Callback<>& again) {
    timer_ = runtime::setTimeout(again, waitMs_);
    // Doubled only after the timer took the current wait: 250 capped at 1000 gives 250, 500, 1000,
    // 1000.
    waitMs_ = std::min(waitMs_ * 2, schedule_.longestWaitMs);
}

bool Retry::scheduleAgain(const Callback<>& again) {
    if (!failed()) return false;
    later(again);
    return true;
}

void Retry::succeeded() {
    failures_ = 0;
    restartWaits();
}

}  // namespace kernel

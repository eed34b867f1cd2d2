/*
 * Keeps delayed calls and animations in one list, which `advance` walks in posting order. An entry
 * that ends is only emptied, because `cancel` and `remove` may run from inside a call while the
 * walk goes on; the sweep at the end of `advance` takes it out.
 */
#include "platform/display/FrameScheduler.h"

#include <algorithm>

namespace display {

namespace {

/// Keeps sixty sixtieths of a second from falling just short of one second.
constexpr double ROUNDING_SLACK = 1e-9;

const core::OnReset forgetEntries([] { FrameScheduler::instance() = {}; });

}  // namespace

FrameScheduler& FrameScheduler::instance() {
    static FrameScheduler scheduler;
    return scheduler;
}

void FrameScheduler::delayCall(Callback<> call, double seconds) {
    entries_.push_back({.call = std::move(call), .secondsLeft = seconds});
}

void FrameScheduler::cancel(const Callback<>& call) {
    for (Entry& entry : entries_) {
        if (entry.call == call) entry.call = nullptr;
    }
}

bool FrameScheduler::isPending(const Callback<>& call) const {
    // An emptied entry holds a null callback too, so a null `call` must not be compared with it.
    return call &&
           std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.call == call; });
}

void FrameScheduler::add(Animatable& animation) {
    if (!contains(animation)) entries_.push_back({.animation = animation});
}

void FrameScheduler::remove(Animatable& animation) {
    for (Entry& entry : entries_) {
        if (entry.animation == &animation) entry.animation = nullptr;
    }
}

bool FrameScheduler::contains(Animatable& animation) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.animation == &animation; });
}

void FrameScheduler::advance(double seconds) {
    const std::size_t posted = entries_.size();
    // The count taken beforehand leaves out entries posted during the walk. The second test covers
    // a list that gets shorter meanwhile, as on a reset.
    for (std::size_t i = 0; i < posted && i < entries_.size(); ++i) advanceEntry(i, seconds);
    std::erase_if(entries_, [](const Entry& entry) { return !entry.call && !entry.animation; });
}

void FrameScheduler::advanceEntry(std::size_t index, double seconds) {
    Entry& entry = entries_[index];
    if (entry.animation) return entry.animation->advanceTime(seconds);

    entry.secondsLeft -= seconds;
    if (entry.secondsLeft > ROUNDING_SLACK) return;
    // Taken out before it runs: the call may post others and so move the entries in memory, after
    // which `entry` would dangle. It also no longer counts as pending and can post itself again.
    const Callback<> call = std::exchange(entry.call, nullptr);
    call();
}

}  // namespace display

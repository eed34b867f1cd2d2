/*
 * Keeps two file-wide lists, of tweened objects and of scheduled callbacks, which all callers
 * share. An entry is added once however often it is reported, so a single removal drops it.
 */
#include "kernel/combat/CombatTimings.h"

#include "platform/display/FrameScheduler.h"
#include "platform/tween/Tween.h"

namespace kernel {
namespace {

std::vector<Weak<Object>> tweenTargets;
std::vector<Callback<>> calls;

const core::OnReset forgetTimings([] {
    tweenTargets.clear();
    calls.clear();
});

}  // namespace

void CombatTimings::addTween(Object& target) {
    if (!lists::contains(tweenTargets, &target)) tweenTargets.emplace_back(target);
}

void CombatTimings::removeTween(Object& target) {
    lists::removeFirst(tweenTargets, &target);
}

void CombatTimings::killTweens() {
    // The list is taken out first, so adding or removing a target during the kill does not touch
    // the one being walked.
    for (const auto& target : std::exchange(tweenTargets, {})) {
        if (target) tween::killTweensOf(*target);
    }
}

void CombatTimings::addCall(const Callback<>& call) {
    if (!lists::contains(calls, call)) calls.push_back(call.weak());
}

void CombatTimings::removeCall(const Callback<>& call) {
    lists::removeFirst(calls, call);
}

void CombatTimings::killCalls() {
    for (const auto& call : std::exchange(calls, {})) display::FrameScheduler::instance().cancel(call);
}

}  // namespace kernel

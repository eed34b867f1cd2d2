/*
 * Passes text requests straight to the attached view, or queues them and hands them on in order
 * when `addComponent` attaches one.
 */
#include "kernel/combat/AnimatedCombatInfo.h"

namespace kernel {
namespace {

// Assigning a fresh relay drops both the view and the queue.
const core::OnReset forgetRequests([] { AnimatedCombatInfo::instance() = {}; });

}  // namespace

AnimatedCombatInfo& AnimatedCombatInfo::instance() {
    static AnimatedCombatInfo relay;
    return relay;
}

void AnimatedCombatInfo::addInfo(std::optional<CombatInfoTypeE> info, const std::string& link, double delay,
                                 const std::vector<std::string>& params, double specificDuration) {
    if (!info) return;
    if (component_) {
        component_->addInfo(*info, link, delay, params, specificDuration);
    } else {
        waiting_.push_back({*info, link, delay, params, specificDuration});
    }
}

void AnimatedCombatInfo::afterTheTexts(const Callback<>& then) {
    if (component_) return component_->afterTheTexts(then);
    then();
}

void AnimatedCombatInfo::addComponent(IAnimatedCombatInfoComponent* component) {
    component_ = component;
    // The queue is emptied before the loop, so `addInfo` never appends to the list being walked:
    // after a null component it puts each request back in the queue.
    for (const auto& request : std::exchange(waiting_, {})) {
        addInfo(request.info, request.link, request.delay, request.params, request.specificDuration);
    }
}

}  // namespace kernel

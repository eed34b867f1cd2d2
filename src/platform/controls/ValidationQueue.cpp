/*
 * Collects invalid controls and validates them when the stage raises its validation event. Each
 * pass takes the whole pending list and works from the top of the display tree down, so parents
 * can size their children before those are validated.
 */
#include "platform/controls/ValidationQueue.h"

#include "platform/controls/Control.h"
#include "platform/display/Stage.h"

namespace controls {

namespace {

/// Controls that keep invalidating each other go on in the next frame instead of holding this one up.
constexpr int MAX_PASSES = 16;

Ref<ValidationQueue> queue;
const core::OnReset forgetQueue([] { queue = nullptr; });

int depthOf(const display::DisplayObject& object) {
    return object.parent() ? depthOf(*object.parent()) + 1 : 0;
}

}  // namespace

void ValidationQueue::add(Control& control) {
    if (control.queued_ || !control.stage()) return;
    if (!queue) queue = make<ValidationQueue>();
    control.stage()->onValidate.add(bind(queue.get(), &ValidationQueue::validateAll));
    // The flag keeps a control from being queued twice.
    control.queued_ = true;
    queue->pending_.push_back({control, depthOf(control)});
}

void ValidationQueue::validateAll() {
    for (int pass = 0; pass < MAX_PASSES && !pending_.empty(); ++pass) validatePending();
}

void ValidationQueue::validatePending() {
    // Emptying the list first sends controls that are added during this pass to the next one, and
    // leaves the loop's own list unchanged.
    auto entries = std::exchange(pending_, {});
    std::ranges::stable_sort(entries, {}, &Entry::depth);
    for (const auto& entry : entries) {
        Control* control = entry.control;
        if (!control) continue;
        // Cleared before validating, so that the control can be queued again from within its own
        // validation. It is cleared even off the stage, or the control could not be added later.
        control->queued_ = false;
        if (control->stage() && control->isInvalid()) control->validate();
    }
}

}  // namespace controls

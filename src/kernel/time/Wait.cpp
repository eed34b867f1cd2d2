/*
 * Keeps a stored number of seconds in step with an optional countdown, and a local notification in
 * step with both.
 */
#include "kernel/time/Wait.h"

#include "kernel/resources/ResourceManager.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/Push.h"

namespace kernel {

int Wait::seconds() const {
    // A catch-up step can take the count below 0, which reads as 0 here.
    return timer_ ? std::max(timer_->count(), 0) : stored_;
}

void Wait::set(int seconds) {
    if (seconds <= 0) {
        hold(seconds);
        return;
    }
    stored_ = seconds;
    if (timer_) {
        // The restarted timer keeps its completion callback, so it is not added again.
        timer_->restart(seconds);
        return;
    }
    timer_ = TimerVO::countdown(seconds);
    timer_->onComplete.add(onElapsed_);
}

void Wait::hold(int seconds) {
    stored_ = seconds;
    // Dropping the reference alone would not stop a timer that somebody else still holds.
    if (timer_) timer_->dispose();
    timer_ = nullptr;
}

// Must be called before the wait is set: the presence of the old timer tells a new notification
// from one to move or skip.
void WaitNotification::follow(const Wait& wait, int seconds, const std::string& labelKey,
                              const std::string& additionalInfo) {
    IPushNotifications* service = Push::notifications();
    if (!service) return;
    if (!wait.timer()) {
        if (seconds <= 0) return;
        id_ = service->add(category_, seconds, additionalInfo, {localized("ui", labelKey)});
    } else if (seconds > 0) {
        service->update(category_, id_, seconds);
    } else {
        service->skip(category_, std::exchange(id_, {}));
    }
}

}  // namespace kernel

#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace kernel {

class TimerVO;

/// A record's number of seconds, with the countdown that runs while it is above 0.
class Wait {
public:
    /// The callback is held weakly. It is expected to set the wait anew, which ends the countdown.
    explicit Wait(const Callback<>& onElapsed) : onElapsed_(onElapsed.weak()) {}

    /// What the countdown has left, which is never below 0; without a countdown, the stored value.
    int seconds() const;
    int stored() const { return stored_; }
    TimerVO* timer() const { return timer_; }

    /// Starts, restarts or ends the countdown.
    void set(int seconds);
    /// Ends the countdown and keeps the value for later.
    void hold(int seconds);

private:
    Callback<> onElapsed_;
    int stored_ = 0;
    Ref<TimerVO> timer_;
};

/// The local notification that announces the end of a wait.
class WaitNotification {
public:
    explicit WaitNotification(std::string category) : category_(std::move(category)) {}

    /// Follows a wait that is about to be set to `seconds`. When that starts its countdown, the notification is made
    /// with the text of `labelKey` from the "ui" bundle.
    void follow(const Wait& wait, int seconds, const std::string& labelKey, const std::string& additionalInfo = {});

private:
    std::string category_;
    std::string id_;
};

}  // namespace kernel

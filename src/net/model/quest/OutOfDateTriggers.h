#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/runtime/EventLoop.h"

namespace net {

/// The trigger names that no open story or tutorial uses any more. They are handed out, each once and in the order in
/// which they came, 512 ms after the last change while nothing blocks their removal.
class OutOfDateTriggers final : public virtual Object {
public:
    static constexpr double DELAY_MS = 512;

    /// `remove` gets each name.
    explicit OutOfDateTriggers(const Callback<std::string>& remove) : remove_(remove) {}

    void add(const std::string& trigger) {
        if (!lists::contains(queue_, trigger)) queue_.push_back(trigger);
        rearm();
    }

    /// While a story or tutorial shows, or a state check runs, nothing is removed. Any change starts the delay again.
    void setBlocked(bool blocked) {
        blocked_ = blocked;
        rearm();
    }

    void dispose() {
        timeout_.cancel();
        queue_.clear();
    }

private:
    void rearm() {
        timeout_.cancel();
        if (!blocked_ && !queue_.empty())
            timeout_ = runtime::setTimeout(bind(this, &OutOfDateTriggers::fire), DELAY_MS);
    }

    void fire() {
        if (blocked_) return;
        const auto triggers = std::move(queue_);
        queue_.clear();
        for (const auto& trigger : triggers) remove_(trigger);
    }

    Callback<std::string> remove_;
    std::vector<std::string> queue_;
    bool blocked_ = false;
    runtime::Timer timeout_;
};

}  // namespace net

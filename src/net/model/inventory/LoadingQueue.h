#pragma once

#include <deque>
#include <functional>

#include "platform/core/core.h"

namespace net {

/// Serves requests for data from the server one at a time, so that each finds what the earlier ones have brought.
class LoadingQueue {
public:
    /// When its turn comes, `fetch` either asks the server and returns true, or returns false as nothing is missing.
    void add(std::function<bool()> fetch, const Callback<>& onComplete) {
        tasks_.push_back({std::move(fetch), onComplete});
        if (tasks_.size() == 1) startHead();
    }

    /// Called when the reply has been applied. The next task starts before this one's completion is called.
    void finishHead() {
        if (tasks_.empty()) return;
        const Callback<> onComplete = tasks_.front().onComplete;
        tasks_.pop_front();
        if (!tasks_.empty()) startHead();
        onComplete();
    }

    void clear() { tasks_.clear(); }

private:
    struct LoadingTask {
        std::function<bool()> fetch;
        Callback<> onComplete;
    };

    void startHead() {
        const auto fetch = tasks_.front().fetch;
        if (!fetch()) finishHead();
    }

    std::deque<LoadingTask> tasks_;
};

}  // namespace net

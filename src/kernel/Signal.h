#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/core.h"

namespace kernel {

/// The game's own list of observers, called synchronously and in order. Receivers are held weakly.
///
/// The list does not change while it runs: a callback added during `execute` misses that run, and one removed during
/// it is still called. A removal moves the last callback into the gap.
template <class... Arguments>
class Signal final {
public:
    using Observer = Callback<Arguments...>;

    Signal() = default;
    /// With `disableWhenNoCallbacks` the signal switches itself on with its first callback and off after its last.
    explicit Signal(bool enabled, bool disableWhenNoCallbacks = false)
        : enabled_(enabled), disableWhenNoCallbacks_(disableWhenNoCallbacks) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    /// Callbacks whose receiver is gone do not count.
    int numCallbacks() const { return static_cast<int>(std::count_if(callbacks_.begin(), callbacks_.end(), isAlive)); }
    bool hasCallback(const Observer& callback) const { return lists::contains(callbacks_, callback); }

    /// Adding a callback twice registers it once.
    void add(const Observer& callback) {
        if (!callback) return;
        if (hasCallback(callback)) {
            if (requests_) takeOut(requests_->toRemove, callback);
        } else if (isRunning()) {
            addOnce(requests().toAdd, callback);
        } else {
            std::erase_if(callbacks_, std::not_fn(isAlive));
            callbacks_.push_back(callback.weak());
            if (disableWhenNoCallbacks_ && callbacks_.size() == 1) enabled_ = true;
        }
    }

    void remove(const Observer& callback) {
        if (!hasCallback(callback)) {
            if (requests_) takeOut(requests_->toAdd, callback);
        } else if (isRunning()) {
            addOnce(requests().toRemove, callback);
        } else {
            takeOut(callbacks_, callback);
            if (disableWhenNoCallbacks_ && numCallbacks() == 0) enabled_ = false;
        }
    }

    /// Adds or removes the callback, for an observer that starts and stops following with one flag.
    void watch(const Observer& callback, bool watching) {
        if (watching) {
            add(callback);
        } else {
            remove(callback);
        }
    }

    /// Callbacks that the current run has asked to add are still added. During a run, the callbacks not yet asked to
    /// be removed join the removals, in list order, after those asked for already: the order in which removals are
    /// applied decides where the added callbacks end up.
    void removeAll() {
        if (isRunning()) {
            List& removals = requests().toRemove;
            for (const Observer& callback : callbacks_) addOnce(removals, callback);
            return;
        }
        callbacks_.clear();
        if (disableWhenNoCallbacks_) enabled_ = false;
    }

    void execute(Param<Arguments>... arguments) {
        if (callbacks_.empty() || !enabled_) return;
        const Run run(*this);
        for (const Observer& callback : callbacks_) callback(arguments...);
    }

    /// Leaves the signal empty, and usable.
    void dispose() {
        requests_.reset();
        removeAll();
    }

private:
    using List = std::vector<Observer>;

    struct Requests {
        List toAdd;
        List toRemove;
    };

    /// Requests wait for the end of the outermost run, however that run ends.
    struct Run {
        explicit Run(Signal& running) : signal(running) { ++signal.depth_; }
        ~Run() {
            if (--signal.depth_ == 0 && signal.requests_) signal.applyRequests();
        }
        Signal& signal;
    };

    static bool isAlive(const Observer& callback) { return bool(callback); }

    static void addOnce(List& list, const Observer& callback) {
        if (!lists::contains(list, callback)) list.push_back(callback.weak());
    }

    static void takeOut(List& list, const Observer& callback) {
        const auto found = std::find(list.begin(), list.end(), callback);
        if (found == list.end()) return;
        *found = list.back();
        list.pop_back();
    }

    bool isRunning() const { return depth_ > 0; }

    Requests& requests() {
        if (!requests_) requests_ = std::make_unique<Requests>();
        return *requests_;
    }

    void applyRequests() {
        const auto requested = std::move(requests_);
        for (const Observer& callback : requested->toAdd) add(callback);
        for (const Observer& callback : requested->toRemove) remove(callback);
    }

    List callbacks_;
    std::unique_ptr<Requests> requests_;
    int depth_ = 0;
    bool enabled_ = true;
    bool disableWhenNoCallbacks_ = false;
};

}  // namespace kernel

#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Callback.h"

namespace core {

/// The listeners of one event of the platform layer, called in the order in which they were added and held weakly.
/// A listener added during `emit` misses that event; one removed during it is skipped.
template <class... Arguments>
class Event {
public:
    using Listener = Callback<Arguments...>;

    /// Adding a listener twice registers it once.
    void add(const Listener& listener) {
        dropVacancies();
        if (listener && !has(listener)) listeners_.push_back(listener.weak());
    }

    void remove(const Listener& listener) {
        for (auto& entry : listeners_) {
            if (entry == listener) entry = nullptr;
        }
    }

    void removeAll() {
        for (auto& entry : listeners_) entry = nullptr;
    }

    bool has(const Listener& listener) const {
        return listener && std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }

    bool empty() const {
        return std::none_of(listeners_.begin(), listeners_.end(), [](const Listener& entry) { return bool(entry); });
    }

    void emit(Param<Arguments>... arguments) {
        const Nesting nesting(depth_);
        for (std::size_t i = 0, count = listeners_.size(); i < count; ++i) listeners_[i](arguments...);
    }

private:
    struct Nesting {
        explicit Nesting(int& counter) : depth(++counter) {}
        ~Nesting() { --depth; }
        int& depth;
    };

    void dropVacancies() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Listener& entry) { return !entry; });
    }

    std::vector<Listener> listeners_;
    int depth_ = 0;
};

}  // namespace core

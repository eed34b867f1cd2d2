#pragma once

#include <vector>

#include "platform/core/core.h"

namespace kernel {

/// An object that holds listeners, timers or references, and lets go of them when its activity ends.
class IDestructible : public virtual Object {
public:
    /// Frees no memory and may be called twice.
    virtual void destructor() = 0;
};

/// Releases whole collections: from the last element to the first, calling `destructor()` on those that have one.
struct DestructUtils {
    /// Each element is released after it has left the list.
    template <class T>
    static void destroyList(std::vector<Ref<T>>& list) {
        while (!list.empty()) {
            const Ref<T> last = list.back();
            list.pop_back();
            destroy(last.get());
        }
    }

    template <class Key, class T>
    static void destroyList(OrderedMap<Key, Ref<T>>& map) {
        const auto keys = map.keys();
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            destroy(map.get(*key).get());
            map.erase(*key);
        }
    }

private:
    static void destroy(Object* object) {
        if (auto* destructible = dynamic_cast<IDestructible*>(object)) destructible->destructor();
    }
};

}  // namespace kernel

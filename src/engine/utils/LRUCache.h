#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace scene3d {
class Group;
}

namespace engine {

/// Keeps the scenes that were used last, up to a number and an age. Whatever leaves it by eviction, removal or purge
/// is announced, so that its owner can free what it holds on the GPU.
class LRUCache final : public virtual Object {
public:
    /// The age limit in seconds and the size limit; 0 means none.
    explicit LRUCache(double maxAgeSeconds = 0, int maxSize = 0) : maxAge_(maxAgeSeconds), maxSize_(maxSize) {}

    /// Returns the scene that the key held before, which leaves silently.
    Ref<scene3d::Group> push(const std::string& key, scene3d::Group& value);
    /// Makes the entry the most recent one. Null for an absent key.
    scene3d::Group* get(const std::string& key);
    bool has(const std::string& key) const { return entries_.contains(key); }
    Ref<scene3d::Group> removeObject(const std::string& key);
    /// Lets the oldest entries go, and returns their keys.
    std::vector<std::string> shift(int count = 1);
    void purge();

    int size() const { return maxSize_; }
    void setSize(int maxSize);
    int count() const { return static_cast<int>(entries_.size()); }
    /// Oldest first.
    std::vector<std::string> keys() const { return {order_.begin(), order_.end()}; }

    Event<scene3d::Group&> evicted;

private:
    struct Entry {
        Ref<scene3d::Group> value;
        double time;
    };

    void evict();
    Ref<scene3d::Group> take(const std::string& key);

    std::map<std::string, Entry> entries_;
    std::list<std::string> order_;
    double maxAge_;
    int maxSize_;
};

}  // namespace engine

/*
 * Keeps a map for look-up and a list of keys for age order in step. push appends at the back and
 * then trims from the front, first by size and then by age; trimmed, removed and purged scenes all
 * go through removeObject, which fires the evicted event. No timer runs, so the limits are applied
 * only on push, get and setSize.
 */
#include "engine/utils/LRUCache.h"

#include <fmt/ranges.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Device.h"
#include "platform/scene3d/graph/Node.h"

namespace engine {

Ref<scene3d::Group> LRUCache::take(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    Ref<scene3d::Group> value = found->second.value;
    entries_.erase(found);
    order_.remove(key);
    return value;
}

// The old entry is taken out first, so a repeated key stands in the order list once and moves to
// the back.
Ref<scene3d::Group> LRUCache::push(const std::string& key, scene3d::Group& value) {
    Ref<scene3d::Group> replaced = take(key);
    entries_[key] = {&value, runtime::now()};
    order_.push_back(key);
    evict();
    return replaced;
}

// Pushing again also renews the time stamp. The local reference keeps the scene alive while
// neither container holds it.
scene3d::Group* LRUCache::get(const std::string& key) {
    const Ref<scene3d::Group> value = take(key);
    if (!value) return nullptr;
    push(key, *value);
    return value;
}

Ref<scene3d::Group> LRUCache::removeObject(const std::string& key) {
    Ref<scene3d::Group> value = take(key);
    if (value) evicted.emit(*value);
    return value;
}

std::vector<std::string> LRUCache::shift(int count) {
    std::vector<std::string> gone;
    while (count-- > 0 && !order_.empty()) {
        gone.push_back(order_.front());
        removeObject(order_.front());
    }
    return gone;
}

void LRUCache::purge() {
    shift(static_cast<int>(order_.size()));
}

void LRUCache::setSize(int maxSize) {
    maxSize_ = maxSize;
    evict();
}

void LRUCache::evict() {
    const int held = count();
    if (maxSize_ > 0 && held > maxSize_) {
        // With 11 held and a limit of 10, one key goes.
        const auto gone = shift(held - maxSize_);
        runtime::trace(
            fmt::format("size constraint eviction {} > {} for keys: {}", held, maxSize_, fmt::join(gone, ",")));
    }
    while (maxAge_ > 0 && !order_.empty()) {
        const std::string oldest = order_.front();
        const double age = (runtime::now() - entries_.at(oldest).time) / 1000;
        // Entries are stamped as they are appended, so the first one young enough ends the search.
        if (age <= maxAge_) break;
        removeObject(oldest);
        runtime::trace(fmt::format("time constraint eviction {} > {} for key: {}", numbers::toText(age),
                                   numbers::toText(maxAge_), oldest));
    }
}

}  // namespace engine

#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace core {

/// A map that iterates in insertion order; setting a key again keeps its place. As with a vector, adding or erasing
/// invalidates iterators and pointers: to change the map in a loop, walk `keys()` or `values()`, which are copies.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& entry : entries) set(entry.first, entry.second);
    }

    /// The value under `key`, or null.
    Value* find(const Key& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
    const Value* find(const Key& key) const {
        const auto position = positions_.find(key);
        return position == positions_.end() ? nullptr : &entries_[position->second].second;
    }

    /// A copy of the value under `key`, or `fallback`.
    Value get(const Key& key, Value fallback = {}) const {
        const Value* value = find(key);
        return value ? *value : fallback;
    }

    /// The value under `key`, which is added when absent.
    Value& operator[](const Key& key) {
        if (Value* value = find(key)) return *value;
        return set(key, Value());
    }

    Value& set(const Key& key, Value value) {
        const auto [position, added] = positions_.try_emplace(key, entries_.size());
        if (added) return entries_.emplace_back(key, std::move(value)).second;
        return entries_[position->second].second = std::move(value);
    }

    /// Returns whether the key was present.
    bool erase(const Key& key) {
        const auto position = positions_.find(key);
        if (position == positions_.end()) return false;
        const std::size_t index = position->second;
        positions_.erase(position);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        for (auto& other : positions_) {
            if (other.second > index) --other.second;
        }
        return true;
    }

    void clear() {
        entries_.clear();
        positions_.clear();
    }

    bool contains(const Key& key) const { return positions_.contains(key); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    std::vector<Key> keys() const {
        std::vector<Key> result;
        for (const auto& entry : entries_) result.push_back(entry.first);
        return result;
    }

    std::vector<Value> values() const {
        std::vector<Value> result;
        for (const auto& entry : entries_) result.push_back(entry.second);
        return result;
    }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::vector<Entry> entries_;
    std::map<Key, std::size_t> positions_;
};

}  // namespace core

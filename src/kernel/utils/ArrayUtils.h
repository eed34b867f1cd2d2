#pragma once

#include <optional>
#include <vector>

#include "platform/runtime/EventLoop.h"

namespace kernel {

/// Random picks from lists. They never draw from `Seed`, so the server cannot replay them.
struct ArrayUtils {
    /// -1 for an empty list. A list of one needs no random number.
    template <class T>
    static int getRandomIndex(const std::vector<T>& list) {
        const int count = lists::count(list);
        return count <= 1 ? count - 1 : numbers::toInt32(count * runtime::random());
    }

    template <class T>
    static std::optional<T> getRandomElement(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[getRandomIndex(list)];
    }

    template <class T>
    static void randomize(std::vector<T>& list) {
        std::vector<T> unplaced = list;
        for (auto& element : list) {
            const auto pick = unplaced.begin() + getRandomIndex(unplaced);
            element = std::move(*pick);
            unplaced.erase(pick);
        }
    }
};

}  // namespace kernel

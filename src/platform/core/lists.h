#pragma once

#include <algorithm>
#include <iterator>

/// Searches of lists that the standard library only offers through iterators.
namespace lists {

/// The position of the first element equal to `value`, or -1.
template <class List, class Value>
int indexOf(const List& list, const Value& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <class List, class Value>
bool contains(const List& list, const Value& value) {
    return indexOf(list, value) >= 0;
}

/// Removes the first element equal to `value`, and returns whether there was one.
template <class List, class Value>
bool removeFirst(List& list, const Value& value) {
    const int index = indexOf(list, value);
    if (index >= 0) list.erase(std::next(list.begin(), index));
    return index >= 0;
}

/// The number of elements, signed like the indices and counts that it is compared with.
template <class List>
int count(const List& list) {
    return static_cast<int>(std::size(list));
}

}  // namespace lists

#pragma once

#include <compare>

namespace kernel {

/// Base of the game's enumerations: small values that are copied and compared by number, and can carry properties.
/// A derived class lists its members in a nested `enum Member`, from which it converts implicitly:
///
///     ElementE element = ElementE::FIRE;
///     switch (element.value()) { case ElementE::FIRE: ... }
///
/// Built from a number that the server sent, a value may lie outside the list.
template <class Enumeration>
class EnumBase {
public:
    constexpr explicit EnumBase(int value) : value_(value) {}

    constexpr int value() const { return value_; }

    friend constexpr bool operator==(const Enumeration& left, const Enumeration& right) {
        return left.value() == right.value();
    }
    friend constexpr std::strong_ordering operator<=>(const Enumeration& left, const Enumeration& right) {
        return left.value() <=> right.value();
    }

private:
    int value_;
};

}  // namespace kernel

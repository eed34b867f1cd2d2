#pragma once

#include <concepts>
#include <string>

#include "platform/core/numbers.h"

namespace kernel {

/// What a tutorial or story trigger carries: an amount, an id, or nothing (`{}`). Triggers are mapped by the names
/// that the configuration gives, so all of them share this payload.
struct TriggerValue {
    TriggerValue() = default;
    TriggerValue(std::integral auto amount) : text(std::to_string(amount)) {}
    TriggerValue(std::string id) : text(std::move(id)) {}

    double number() const { return numbers::fromText(text); }

    bool operator==(const TriggerValue&) const = default;

    std::string text;
};

}  // namespace kernel

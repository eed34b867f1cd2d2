#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/numbers.h"

namespace kernel {

/// The values for a text's placeholders {0}, {1} and so on. Texts and numbers mix: `{name, 42}`.
class TextParameters {
public:
    struct Value {
        Value(std::string value) : text(std::move(value)) {}
        Value(const char* value) : text(value) {}
        Value(double value) : text(numbers::toText(value)) {}
        Value(std::integral auto value) : text(std::to_string(value)) {}

        std::string text;
    };

    TextParameters() = default;
    TextParameters(std::initializer_list<Value> values) : values_(values) {}
    TextParameters(const std::vector<std::string>& texts) : values_(texts.begin(), texts.end()) {}

    /// Replaces one placeholder after the other, so a value may bring in a later one. Those without a value stay.
    std::string fill(std::string pattern) const;
    /// The values as they fill their placeholders, {0} first.
    std::vector<std::string> texts() const;

private:
    std::vector<Value> values_;
};

}  // namespace kernel

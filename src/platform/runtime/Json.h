#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runtime {

/// A JSON value. Objects keep their members in document order, and copies are cheap (they share until written).
/// What is absent reads as null, so that look-ups chain: `root["emitter"][0]["rate"].number(1)`.
class Json {
public:
    using Items = std::vector<Json>;
    using Members = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    template <std::same_as<bool> Bool>
    Json(Bool value) : value_(value) {}
    template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>) Json(Number value)
        : value_(static_cast<double>(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(const char* value) : value_(std::string(value)) {}
    static Json array(Items items = {});
    static Json object(Members members = {});

    /// Nothing for malformed (or absurdly nested) input, with the reason if asked for.
    static std::optional<Json> parse(std::string_view bytes, std::string* error = nullptr);
    /// Compact JSON text.
    std::string dump() const;

    bool isNull() const { return holds<std::monostate>(); }
    bool isBool() const { return holds<bool>(); }
    bool isNumber() const { return holds<double>(); }
    bool isText() const { return holds<std::string>(); }
    bool isArray() const { return holds<std::shared_ptr<Items>>(); }
    bool isObject() const { return holds<std::shared_ptr<Members>>(); }

    /// The value if it has that type, otherwise the fallback: nothing is converted.
    bool boolean(bool fallback = false) const;
    double number(double fallback = 0) const;
    std::string text(std::string_view fallback = {}) const;
    /// Empty unless this is an array.
    const Items& items() const;
    /// Empty unless this is an object.
    const Members& members() const;

    /// The number of items or members.
    std::size_t size() const { return items().size() + members().size(); }
    bool has(std::string_view key) const;
    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;

    /// Adds or replaces a member. A value that is no object becomes one.
    void set(std::string_view key, Json value);
    void erase(std::string_view key);
    /// Appends an item. A value that is no array becomes one.
    void push(Json value);

    bool operator==(const Json& other) const;

private:
    template <class T>
    bool holds() const {
        return std::holds_alternative<T>(value_);
    }
    template <class Container>
    Container& writable();

    std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Items>, std::shared_ptr<Members>> value_;
};

}  // namespace runtime

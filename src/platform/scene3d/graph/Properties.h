#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/core.h"
#include "platform/scene3d/graph/Math.h"

namespace scene3d {

class TextureResource;

/// The value of a property: absent, or one of the types that scene files and shaders deal in.
class Value {
public:
    Value() = default;
    Value(bool flag) : value_(flag) {}
    Value(double number) : value_(number) {}
    Value(int number) : value_(static_cast<double>(number)) {}
    Value(unsigned number) : value_(static_cast<double>(number)) {}
    Value(std::string text) : value_(std::move(text)) {}
    Value(const char* text) : value_(std::string(text)) {}
    Value(const Vec4& vector) : value_(vector) {}
    Value(const Mat4& matrix) : value_(matrix) {}
    Value(const BoundingBox& box) : value_(box) {}
    Value(Ref<TextureResource> texture) : value_(std::move(texture)) {}

    bool exists() const { return value_.index() != 0; }
    /// Null when the value has another type.
    template <class T>
    const T* as() const {
        return std::get_if<T>(&value_);
    }

    /// A flag counts as 0 or 1, and a text is read as a number.
    double number(double fallback = numbers::NOT_SET) const;
    unsigned code(unsigned fallback = 0) const { return numbers::toUint32(number(fallback)); }
    bool flag(bool fallback = false) const { return number(fallback) != 0; }
    std::string text() const;
    /// A number fills all four components.
    Vec4 vector() const;
    /// A number is read as 0xRRGGBBAA.
    Vec4 color() const;
    TextureResource* texture() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, double, std::string, Vec4, Mat4, BoundingBox, Ref<TextureResource>> value_;
};

/// A number that is greater than any handed out before. Whatever a shader is built from takes one when it changes.
std::uint64_t nextRevision();

/// Named values: a material, a node's user data, or what a controller publishes to the shaders of its meshes.
class Properties : public virtual Object {
public:
    using Values = std::map<std::string, Value, std::less<>>;

    explicit Properties(Values values = {}, std::string name = {});

    const std::string& name() const { return name_; }
    const Values& values() const { return values_; }
    std::uint64_t revision() const { return revision_; }

    bool has(std::string_view property) const { return values_.contains(property); }
    const Value& get(std::string_view property) const;
    /// An absent value removes the property.
    void set(const std::string& property, Value value);
    void remove(const std::string& property) { set(property, {}); }

    /// Raised with the name and the new value, which is absent after a removal.
    Event<std::string, Value> onChange;

private:
    Values values_;
    std::string name_;
    std::uint64_t revision_ = nextRevision();
};

/// Several sets of properties read as one; the set added last wins.
class PropertyStack {
public:
    void add(Properties& provider);
    void remove(Properties& provider);
    const Value& get(std::string_view property) const;
    /// Rises with every change of the stack or of a set in it.
    std::uint64_t revision() const;

private:
    std::vector<Ref<Properties>> providers_;
    std::uint64_t revision_ = 0;
};

}  // namespace scene3d

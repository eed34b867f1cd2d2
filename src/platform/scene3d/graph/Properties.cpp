/*
 * Stores named values of mixed types and tracks when they change. Reads never fail: a missing
 * property yields the shared ABSENT value, and a type that does not fit yields a fallback.
 * Revisions come from one counter, so those of different objects can be compared and the largest
 * marks the latest change.
 */
#include "platform/scene3d/graph/Properties.h"

namespace scene3d {
namespace {

const Value ABSENT;

}  // namespace

// The fallback also stands in for vectors, matrices, boxes and textures. Text never uses it: the
// result is whatever numbers::fromText returns.
double Value::number(double fallback) const {
    if (const auto* real = as<double>()) return *real;
    if (const auto* flag = as<bool>()) return *flag;
    if (const auto* written = as<std::string>()) return numbers::fromText(*written);
    return fallback;
}

// Numbers and flags are not converted; they give an empty string.
std::string Value::text() const {
    const auto* written = as<std::string>();
    return written ? *written : std::string();
}

Vec4 Value::vector() const {
    const auto* components = as<Vec4>();
    return components ? *components : Vec4(number(0));
}

Vec4 Value::color() const {
    // An absent value has code 0 and so becomes black with alpha 0.
    return as<Vec4>() ? vector() : unpackColor(code());
}

TextureResource* Value::texture() const {
    const auto* held = as<Ref<TextureResource>>();
    return held ? held->get() : nullptr;
}

std::uint64_t nextRevision() {
    static std::uint64_t last = 0;
    return ++last;
}

Properties::Properties(Values values, std::string name) : values_(std::move(values)), name_(std::move(name)) {}

const Value& Properties::get(std::string_view property) const {
    const auto found = values_.find(property);
    return found == values_.end() ? ABSENT : found->second;
}

void Properties::set(const std::string& property, Value value) {
    // Writing an equal value, or removing what is not there, raises neither revision nor event.
    // NaN never equals itself, so it always counts as a change.
    if (get(property) == value) return;
    if (value.exists()) {
        values_[property] = value;
    } else {
        values_.erase(property);
    }
    revision_ = nextRevision();
    onChange.emit(property, value);
}

void PropertyStack::add(Properties& provider) {
    if (lists::contains(providers_, &provider)) return;
    // The front is searched first, so the newest set wins. Adding a set again does not move it.
    providers_.emplace(providers_.begin(), provider);
    revision_ = nextRevision();
}

void PropertyStack::remove(Properties& provider) {
    // Without a new revision the stack's maximum could fall when the most recently changed set
    // leaves.
    if (lists::removeFirst(providers_, &provider)) revision_ = nextRevision();
}

const Value& PropertyStack::get(std::string_view property) const {
    for (const auto& provider : providers_) {
        if (const Value& value = provider->get(property); value.exists()) return value;
    }
    return ABSENT;
}

std::uint64_t PropertyStack::revision() const {
    std::uint64_t latest = revision_;
    for (const auto& provider : providers_) latest = std::max(latest, provider->revision());
    return latest;
}

}  // namespace scene3d

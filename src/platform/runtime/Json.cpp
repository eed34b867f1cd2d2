/*
 * Turns JSON text into values and back, and gives those values their reading and writing. Text
 * passes through a library document that a recursive walk copies into or out of `Json`. Readers
 * answer a wrong type, key or index with a fallback or a shared empty value. Writers first get a
 * container of their own, so a change to one copy never shows in another.
 */
#include "platform/runtime/Json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/numbers.h"

namespace runtime {
namespace {

using Document = nlohmann::ordered_json;

// The conversions below recurse once per level, so this bounds the stack that a document can use.
constexpr int MAX_DEPTH = 200;
// 2 to the power of 53: up to here a double holds every whole number exactly.
constexpr double MAX_EXACT_INTEGER = 9007199254740992.0;

const Json& null() {
    static const Json value;
    return value;
}

auto findMember(auto& members, std::string_view key) {
    return std::find_if(members.begin(), members.end(), [key](const auto& member) { return member.first == key; });
}

// Throws because returning false would merely discard the value and let the parse go on; `parse`
// catches it and hands out the reason.
bool rejectDeepNesting(int depth, Document::parse_event_t, Document&) {
    if (depth > MAX_DEPTH) throw std::runtime_error("the document is nested too deeply");
    return true;
}

Json fromDocument(const Document& document) {
    if (document.is_boolean()) return document.get<bool>();
    if (document.is_number()) return document.get<double>();
    if (document.is_string()) return document.get<std::string>();
    if (document.is_array()) {
        Json::Items items;
        for (const Document& item : document) items.push_back(fromDocument(item));
        return Json::array(std::move(items));
    }
    if (!document.is_object()) return {};
    Json::Members members;
    for (auto it = document.begin(); it != document.end(); ++it) members.emplace_back(it.key(), fromDocument(*it));
    return Json::object(std::move(members));
}

// Whole numbers go out as integers, so 3.0 is written as 3 and 0.5 stays 0.5. NaN and infinity
// fail the test and the library writes them as null.
Document numberToDocument(double number) {
    const bool whole = std::trunc(number) == number && std::abs(number) <= MAX_EXACT_INTEGER;
    return whole ? Document(numbers::toInt64(number)) : Document(number);
}

Document toDocument(const Json& json) {
    if (json.isNull()) return nullptr;
    if (json.isBool()) return json.boolean();
    if (json.isNumber()) return numberToDocument(json.number());
    if (json.isText()) return json.text();
    // Only one of the two loops has anything to do, as `items` is empty for an object and
    // `members` for an array.
    Document document = json.isArray() ? Document::array() : Document::object();
    for (const Json& item : json.items()) document.push_back(toDocument(item));
    for (const auto& [key, value] : json.members()) document[key] = toDocument(value);
    return document;
}

}  // namespace

Json Json::array(Items items) {
    Json json;
    json.value_ = std::make_shared<Items>(std::move(items));
    return json;
}

Json Json::object(Members members) {
    Json json;
    json.value_ = std::make_shared<Members>(std::move(members));
    return json;
}

std::optional<Json> Json::parse(std::string_view bytes, std::string* error) {
    try {
        return fromDocument(Document::parse(bytes, rejectDeepNesting));
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

std::string Json::dump() const {
    // Bytes that are not valid UTF-8 become replacement characters; the library's default would
    // throw.
    return toDocument(*this).dump(-1, ' ', false, Document::error_handler_t::replace);
}

bool Json::boolean(bool fallback) const {
    return isBool() ? std::get<bool>(value_) : fallback;
}

double Json::number(double fallback) const {
    return isNumber() ? std::get<double>(value_) : fallback;
}

std::string Json::text(std::string_view fallback) const {
    return isText() ? std::get<std::string>(value_) : std::string(fallback);
}

const Json::Items& Json::items() const {
    static const Items none;
    return isArray() ? *std::get<std::shared_ptr<Items>>(value_) : none;
}

const Json::Members& Json::members() const {
    static const Members none;
    return isObject() ? *std::get<std::shared_ptr<Members>>(value_) : none;
}

bool Json::has(std::string_view key) const {
    return findMember(members(), key) != members().end();
}

const Json& Json::operator[](std::string_view key) const {
    const auto found = findMember(members(), key);
    return found != members().end() ? found->second : null();
}

const Json& Json::operator[](std::size_t index) const {
    return index < items().size() ? items()[index] : null();
}

// Makes the value a `Container` that nobody else shares. A value of another type is dropped for an
// empty container. A shared one is copied one level deep: after `b = a`, `b.set("x", 1)` finds a
// use count of 2 and copies the members, while containers nested in them stay shared until they
// are written themselves.
template <class Container>
Container& Json::writable() {
    if (!holds<std::shared_ptr<Container>>()) value_ = std::make_shared<Container>();
    auto& shared = std::get<std::shared_ptr<Container>>(value_);
    if (shared.use_count() > 1) shared = std::make_shared<Container>(*shared);
    return *shared;
}

void Json::set(std::string_view key, Json value) {
    Members& all = writable<Members>();
    if (const auto found = findMember(all, key); found != all.end()) {
        found->second = std::move(value);
    } else {
        all.emplace_back(key, std::move(value));
    }
}

void Json::erase(std::string_view key) {
    // Without this check, erasing an absent key would copy a shared container, or turn a number
    // into an empty object.
    if (!has(key)) return;
    Members& all = writable<Members>();
    all.erase(findMember(all, key));
}

void Json::push(Json value) {
    writable<Items>().push_back(std::move(value));
}

bool Json::operator==(const Json& other) const {
    if (value_.index() != other.value_.index()) return false;
    // The variant would compare containers by address, so their contents are compared here. Order
    // counts: the same members in another order are not equal.
    if (isArray() || isObject()) return items() == other.items() && members() == other.members();
    return value_ == other.value_;
}

}  // namespace runtime

#pragma once

#include <array>
#include <concepts>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kernel/IDestructible.h"
#include "platform/runtime/Json.h"

namespace kernel {

class Peg;

/// The kinds of value that an analytics event carries, and how an event hands them to the hook. Each kind takes only
/// what is of its kind, so that a text where a number belongs, or a number where a flag belongs, does not compile.
namespace analytics {

class Value {
public:
    const runtime::Json& json() const { return json_; }

protected:
    explicit Value(runtime::Json json) : json_(std::move(json)) {}

private:
    runtime::Json json_;
};

/// Any integer or real, but not a flag.
class Number final : public Value {
public:
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>) Number(T number) : Value(number) {}
};

/// Anything that reads as text. A literal 0, which would pass for a null pointer, is refused too.
class Text final : public Value {
public:
    template <class T>
    requires std::convertible_to<const T&, std::string_view> Text(const T& text)
        : Value(std::string(std::string_view(text))) {}
};

/// A bool, and nothing that would quietly become one.
class Flag final : public Value {
public:
    template <std::same_as<bool> B>
    Flag(B flag) : Value(flag) {}
};

/// The first member of every event. No value converts to it, so an event's values must be given by name
/// (`{.id = 12, .step = "..."}`) and in the order of its members: two values of one kind cannot change places.
struct ByName {
    explicit ByName() = default;
};

/// One parameter of an event. An absent one is taken out of the event's parameter object, so that nothing of an
/// earlier commit stays behind.
struct Field {
    Field(std::string_view name, const Value& value) : name(name), value(value.json()) {}
    template <std::derived_from<Value> V>
    Field(std::string_view name, const std::optional<V>& value) : name(name) {
        if (value) this->value = value->json();
    }

    std::string_view name;  ///< Always the name of a member of the event's type.
    std::optional<runtime::Json> value;
};

/// A member of an event as its parameter, under the member's own name: `ANALYTICS_FIELD(monsterSku)`.
#define ANALYTICS_FIELD(member) ::kernel::analytics::Field(#member, member)

using Fields = std::vector<Field>;

/// Stands for any value of an event in the count of its members below.
struct AnyValue {
    template <class V>
    requires(std::same_as<V, Number> || std::same_as<V, Text> || std::same_as<V, Flag>) operator V() const;
};

/// Whether an event is made of its `ByName` and that many values.
template <class E, std::size_t... Values>
constexpr bool holds(std::index_sequence<Values...>) {
    return requires {
        E{ByName{}, (static_cast<void>(Values), AnyValue{})...};
    };
}

/// How many values an event holds after its `ByName`: the most that it can be made of.
template <class E, std::size_t Most = 24>
constexpr std::size_t valueCount() {
    if constexpr (Most == 0 || holds<E>(std::make_index_sequence<Most>{})) {
        return Most;
    } else {
        return valueCount<E, Most - 1>();
    }
}

/// The two events that are filled by name over a fight or a grouping, in `Dudiz::params`, and sent whole. Every other
/// event has a type of its own and goes through `commit`, so that no other name can be sent with loose values.
enum class Filled { CombatComplete, MonsterInCombat };

constexpr std::string_view nameOf(Filled event) {
    return event == Filled::CombatComplete ? "combatComplete" : "monsterInCombat";
}

/// What `Dudiz` declares an event to be: a name, and each of its values under its member's name, one field for each
/// member, so that a member added to the event and left out of its fields does not compile.
template <class E>
concept Event = requires(const E& event) {
    { E::NAME } -> std::convertible_to<std::string_view>;
    { event.fields() } -> std::same_as<std::array<Field, valueCount<E>()>>;
};

}  // namespace analytics

/// Where analytics events go. A value is a text, a number or a flag, and parameters are a JSON object of them.
class IAnalysis : public virtual IDestructible {
public:
    /// Takes over from the hook that this one replaces, and releases it.
    virtual void unscrew(IAnalysis* previous) {
        if (previous) previous->destructor();
    }

    /// One event of the types that `Dudiz` declares, its values named: `commit(Dudiz::GameServices{.status = "true"})`.
    template <analytics::Event Event>
    void commit(const Event& event) {
        auto fields = event.fields();
        commitFields(Event::NAME,
                     analytics::Fields(std::make_move_iterator(fields.begin()), std::make_move_iterator(fields.end())));
    }
    /// One of the events filled by name, with its parameter object of `Dudiz::params`, which lives for the whole run.
    void commitImpl(analytics::Filled event, const runtime::Json& parameters) {
        commitParameters(std::string(analytics::nameOf(event)), parameters);
    }

    virtual void screen(const std::string& screenName, const std::string& className) = 0;
    /// A popup of that class opens over that screen.
    virtual void popup(const std::string& screenName, const std::string& className) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;

private:
    friend class Peg;  // which hands on what it has kept

    /// The event's values, each under its parameter name.
    virtual void commitFields(const std::string& event, const analytics::Fields& fields) = 0;
    /// The event's parameters as one object.
    virtual void commitParameters(const std::string& event, const runtime::Json& parameters) = 0;
};

}  // namespace kernel

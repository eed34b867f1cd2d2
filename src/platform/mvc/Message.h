#pragma once

#include <string>
#include <string_view>

#include "platform/core/core.h"

namespace mvc {

/// The name of a message, whatever its payload. Its text lives as long as the program.
class MessageName {
public:
    constexpr std::string_view name() const { return name_; }
    constexpr bool operator==(const MessageName&) const = default;

protected:
    constexpr explicit MessageName(std::string_view name) : name_(name) {}
    static std::string_view intern(std::string_view name);

private:
    std::string_view name_;
};

/// A message: a name and the type of its payload, declared once as a constant. The payload type may be incomplete.
template <class Payload = void>
class Message : public MessageName {
public:
    template <std::size_t SIZE>
    constexpr explicit Message(const char (&name)[SIZE]) : MessageName({name, SIZE - 1}) {}

    /// For a name that is built at run time.
    explicit Message(const std::string& name) : MessageName(intern(name)) {}
};

/// A payload on its way, lent for the length of one delivery.
class Parcel {
public:
    Parcel() = default;

    template <class Payload>
    static Parcel of(const std::remove_reference_t<Payload>& payload) {
        return Parcel(&payload, &TYPE_TAG<Payload>);
    }

    template <class Payload>
    bool holds() const {
        return type_ == &TYPE_TAG<Payload>;
    }

    /// Throws when the parcel holds another type, which only a name built at run time can bring about.
    template <class Payload>
    Param<Payload> open() const {
        if (!holds<Payload>()) throwWrongType();
        return *static_cast<std::remove_reference_t<Payload>*>(const_cast<void*>(value_));
    }

private:
    template <class>
    static inline char TYPE_TAG;

    Parcel(const void* value, const char* type) : value_(value), type_(type) {}
    [[noreturn]] static void throwWrongType();

    const void* value_ = nullptr;
    const char* type_ = nullptr;
};

/// A message with its payload, kept for sending later. A payload that points to an `Object` is kept alive.
class Note : public MessageName {
public:
    Note(Message<> message) : MessageName(message) {}

    template <class Payload>
    Note(Message<Payload> message, std::type_identity_t<Payload> payload)
        : MessageName(message), box_(make<BoxOf<Payload>>(std::move(payload))) {}

    Parcel parcel() const { return box_ ? box_->parcel() : Parcel(); }

private:
    struct Box : Object {
        virtual Parcel parcel() const = 0;
    };

    template <class Payload>
    struct BoxOf final : Box {
        explicit BoxOf(Payload value) : payload(std::move(value)) {
            if constexpr (std::is_pointer_v<Payload>) hold = payload;
        }
        Parcel parcel() const override { return Parcel::of<Payload>(payload); }

        Payload payload;
        Ref<const Object> hold;
    };

    Ref<Box> box_;
};

}  // namespace mvc

using mvc::Message;

#pragma once

#include <string>

#include "platform/mvc/Actor.h"

namespace kernel {

/// A message kept for sending later, with its scope and payload: what a dialog sends when the player confirms, or the
/// loader lock once the loading screen is up. It is a value, and keeps an object payload alive.
class NoteVO {
public:
    /// Without a scope, the note is a message inside the module that sends it. Throws for an empty name.
    explicit NoteVO(mvc::Note note, std::string_view scopeName = mvc::LOCAL);

    static NoteVO local(Message<> message) { return NoteVO(message); }
    static NoteVO kernel(Message<> message) { return NoteVO(message, mvc::KERNEL_SCOPE); }

    template <class Payload>
    static NoteVO local(Message<Payload> message, std::type_identity_t<Payload> data) {
        return NoteVO({message, std::move(data)});
    }

    template <class Payload>
    static NoteVO kernel(Message<Payload> message, std::type_identity_t<Payload> data) {
        return NoteVO({message, std::move(data)}, mvc::KERNEL_SCOPE);
    }

    std::string_view noteName() const { return note_.name(); }
    const std::string& scopeName() const { return scopeName_; }
    /// Read it with `data().open<Payload>()`.
    mvc::Parcel data() const { return note_.parcel(); }

    void send(const mvc::Actor& sender) const { sender.sendScope(scopeName_, note_); }

    /// For example "PHASE_STARTUP [SCOPE_KERNEL]".
    std::string toString() const;

private:
    mvc::Note note_;
    std::string scopeName_;
};

}  // namespace kernel

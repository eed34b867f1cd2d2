#pragma once

#include "platform/mvc/Actor.h"

namespace mvc {

/// What the framework knows of every command. Derive from `Command<Payload>`.
class CommandBase : public Actor {
public:
    bool heldBySubscriptions() const override { return true; }

    /// The name of the message that it was made for, which tells apart the messages whose names are built at run time;
    /// empty when another command ran it.
    std::string_view messageName() const { return messageName_; }

private:
    friend class Actor;

    std::string_view messageName_;

    virtual void executeWith(const Parcel& parcel) = 0;
};

/// One reaction to a message. A new command is made for each delivery; it lives on after `execute` for as long as a
/// callback is bound to it.
template <class P = void>
class Command : public CommandBase {
public:
    using Payload = P;

    virtual void execute(Param<Payload> payload) = 0;

private:
    void executeWith(const Parcel& parcel) final { execute(parcel.open<Payload>()); }
};

/// A command that needs no payload, and so can be mapped to any message.
template <>
class Command<void> : public CommandBase {
public:
    using Payload = void;

    virtual void execute() = 0;

private:
    void executeWith(const Parcel&) final { execute(); }
};

}  // namespace mvc

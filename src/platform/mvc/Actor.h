#pragma once

#include <typeinfo>

#include "platform/mvc/Message.h"

namespace mvc {

class CommandBase;
class MediatorBase;
class Module;
class Proxy;

/// The scope on which the modules talk to each other.
inline constexpr std::string_view KERNEL_SCOPE = "SCOPE_KERNEL";

/// In place of a scope's name: the message stays inside its module.
inline constexpr std::string_view LOCAL;

/// A command class as a value.
struct CommandClass {
    template <class C>
    static CommandClass of() {
        return {&typeid(C), []() -> Ref<CommandBase> { return make<C>(); }};
    }

    bool operator==(const CommandClass& other) const { return *type == *other.type; }

    const std::type_info* type;
    Ref<CommandBase> (*create)();
};

/// A command can be mapped to a message whose payload it takes, or to any message if it takes none.
template <class C, class Payload>
concept CommandFor = std::is_void_v<typename C::Payload> || std::is_same_v<typename C::Payload, Payload>;

/// What a module and its commands, proxies and mediators can all do: send messages, and change what the module maps.
/// Delivery is synchronous: every receiver has run, in the order of mapping, when a send returns.
///
/// A command, proxy or mediator joins its module after construction, so its constructor can use none of this.
class Actor : public virtual Object {
public:
    Module& module() const;

    // Sending: inside the module, on the kernel scope, or on any scope.

    void send(Message<> message) const { deliver(LOCAL, message, {}); }
    void sendKernel(Message<> message) const { deliver(KERNEL_SCOPE, message, {}); }
    void sendScope(std::string_view scope, const Note& note) const;

    template <class Payload>
    void send(Message<Payload> message, std::type_identity_t<Payload> payload) const {
        deliver(LOCAL, message, Parcel::of<Payload>(payload));
    }

    template <class Payload>
    void sendKernel(Message<Payload> message, std::type_identity_t<Payload> payload) const {
        deliver(KERNEL_SCOPE, message, Parcel::of<Payload>(payload));
    }

    // Commands. Mapping a message twice throws; unmapping one that is not mapped does nothing.

    template <class C, class Payload>
    requires CommandFor<C, Payload>
    void map(Message<Payload> message) const { mapScope(LOCAL, message, CommandClass::of<C>()); }

    template <class C, class Payload>
    requires CommandFor<C, Payload>
    void mapKernel(Message<Payload> message) const { mapScope(KERNEL_SCOPE, message, CommandClass::of<C>()); }

    void mapScope(std::string_view scope, MessageName message, CommandClass command) const;

    void unmap(MessageName message) const { unmapScope(LOCAL, message); }
    void unmapKernel(MessageName message) const { unmapScope(KERNEL_SCOPE, message); }
    void unmapScope(std::string_view scope, MessageName message) const;

    bool isMapped(MessageName message) const { return mappedCommand(LOCAL, message); }
    bool isKernelMapped(MessageName message) const { return mappedCommand(KERNEL_SCOPE, message); }
    const CommandClass* mappedCommand(std::string_view scope, MessageName message) const;

    /// Runs a command without a message.
    template <class C>
    requires std::is_void_v<typename C::Payload>
    void run() const { run(CommandClass::of<C>(), {}); }

    template <class C>
    void run(typename C::Payload payload) const {
        run(CommandClass::of<C>(), Parcel::of<typename C::Payload>(payload));
    }

    void run(CommandClass command, const Parcel& parcel, std::string_view messageName = {}) const;

    // Proxies, one per class. Mapping a class twice throws; unmapping one that is not mapped does nothing.

    template <class P, class... Arguments>
    P& mapProxy(Arguments&&... arguments) const {
        return mapProxyAs<P>(*make<P>(std::forward<Arguments>(arguments)...));
    }

    /// Maps an existing proxy under the class `P`, which may be a base of its own.
    template <class P>
    P& mapProxyAs(std::type_identity_t<P>& proxy) const {
        addProxy(typeid(P), proxy);
        return proxy;
    }

    template <class P>
    void unmapProxy() const {
        removeProxy(typeid(P));
    }

    /// Throws when the proxy is not mapped.
    template <class P>
    P& proxy() const {
        return static_cast<P&>(requireProxy(typeid(P)));
    }

    template <class P>
    P* findProxy() const {
        return static_cast<P*>(lookUpProxy(typeid(P)));
    }

    // Mediators, one per view. Mediating a view twice throws; unmediating one that has no mediator does nothing.

    template <class M>
    M& mediate(typename M::View& view) const {
        const auto mediator = make<M>();
        mediator->setView(view);
        addMediator(view, *mediator);
        return *mediator;
    }

    void unmediate(const Object& view) const;
    bool isMediated(const Object& view) const;

private:
    friend class Module;

    void deliver(std::string_view scope, MessageName message, const Parcel& parcel) const;
    void addProxy(const std::type_info& type, Proxy& proxy) const;
    void removeProxy(const std::type_info& type) const;
    Proxy* lookUpProxy(const std::type_info& type) const;
    Proxy& requireProxy(const std::type_info& type) const;
    void addMediator(const Object& view, MediatorBase& mediator) const;

    Weak<Module> module_;
};

}  // namespace mvc

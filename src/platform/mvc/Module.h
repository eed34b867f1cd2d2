#pragma once

#include <map>
#include <typeindex>
#include <unordered_map>

#include "platform/mvc/Actor.h"

namespace mvc {

class Route;

/// What a module may do on a scope that it has joined.
struct ScopeRights {
    bool send = true;
    bool receive = true;
};

/// One independent piece of the application, which owns its command mappings, proxies and mediators and meets other
/// modules only through messages on the scopes that it joins. Once made, it lives until `dispose()`.
///
/// A subclass joins its scopes and maps its first commands in `onInit()`.
class Module : public Actor {
public:
    explicit Module(std::string name);

    const std::string& name() const { return name_; }

    void joinScope(std::string_view scope, ScopeRights rights = {});
    bool maySend(std::string_view scope) const;
    bool mayReceive(std::string_view scope) const;

    /// Removes the module's mediators, proxies and commands, in that order, and lets go of the module.
    void dispose();

protected:
    virtual void onInit() {}

private:
    friend class Actor;

    struct Mapping {
        CommandClass command;
        Ref<Route> route;
    };
    using ScopedName = std::pair<std::string, std::string_view>;

    void constructed() final;
    void addCommand(std::string_view scope, MessageName message, CommandClass command);
    void removeCommand(std::string_view scope, MessageName message);
    const CommandClass* findCommand(std::string_view scope, MessageName message) const;

    std::string name_;
    std::map<std::string, ScopeRights, std::less<>> scopes_;
    std::map<ScopedName, Mapping> commands_;
    std::map<std::type_index, Ref<Proxy>> proxies_;
    std::unordered_map<const Object*, Ref<MediatorBase>> mediators_;  // By view, which the mediator keeps alive.

    static const core::OnReset forgetModules;
};

}  // namespace mvc

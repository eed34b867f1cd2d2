#include "platform/mvc/Module.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/mvc/Proxy.h"
#include "platform/mvc/Route.h"

namespace mvc {
namespace {

std::vector<Ref<Module>> modules;

}  // namespace

// A module's mediators keep their views, and a view may keep the module in turn (the shell keeps its module), so a
// module that is only let go of may never be freed. Each lets go of what it holds instead, and none of their hooks
// runs, as when the process ends.
const core::OnReset Module::forgetModules([] {
    for (const Ref<Module>& module : std::exchange(modules, {})) {
        module->mediators_.clear();
        module->proxies_.clear();
        module->commands_.clear();
    }
});

Module::Module(std::string name) : name_(std::move(name)) {
    module_ = this;
}

void Module::constructed() {
    modules.emplace_back(this);
    onInit();
}

void Module::joinScope(std::string_view scope, ScopeRights rights) {
    scopes_[std::string(scope)] = rights;
}

bool Module::maySend(std::string_view scope) const {
    const auto joined = scopes_.find(scope);
    return scope == LOCAL || (joined != scopes_.end() && joined->second.send);
}

bool Module::mayReceive(std::string_view scope) const {
    const auto joined = scopes_.find(scope);
    return scope == LOCAL || (joined != scopes_.end() && joined->second.receive);
}

void Module::dispose() {
    while (!mediators_.empty()) unmediate(*mediators_.begin()->first);
    while (!proxies_.empty()) proxies_.extract(proxies_.begin()).mapped()->onRemove();
    for (const auto& entry : std::exchange(commands_, {})) entry.second.route->close();
    scopes_.clear();
    lists::removeFirst(modules, this);
}

void Module::addCommand(std::string_view scope, MessageName message, CommandClass command) {
    if (const CommandClass* mapped = findCommand(scope, message)) {
        throw std::logic_error(
            fmt::format("{} already maps {} to {}.", name_, message.name(), core::className(*mapped->type)));
    }
    const auto runCommand =
        bind(this, [this, command, name = message.name()](const Parcel& parcel) { run(command, parcel, name); });
    commands_.emplace(ScopedName(scope, message.name()),
                      Mapping{command, make<Route>(*this, scope, message, runCommand)});
}

void Module::removeCommand(std::string_view scope, MessageName message) {
    if (const auto entry = commands_.extract(ScopedName(scope, message.name()))) entry.mapped().route->close();
}

const CommandClass* Module::findCommand(std::string_view scope, MessageName message) const {
    const auto entry = commands_.find(ScopedName(scope, message.name()));
    return entry == commands_.end() ? nullptr : &entry->second.command;
}

}  // namespace mvc

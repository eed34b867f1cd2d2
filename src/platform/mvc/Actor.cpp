/*
 * Gives commands, proxies and mediators their shared access to a module. Messages go out through
 * `deliver` to `Route`, while mappings are kept in the module itself. Changing or reading a
 * mapping goes through `module()` and throws without one; a send without a module is dropped
 * silently.
 */
#include "platform/mvc/Actor.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/Module.h"
#include "platform/mvc/Proxy.h"
#include "platform/mvc/Route.h"

namespace mvc {

Module& Actor::module() const {
    if (!module_) throw std::logic_error(className() + " belongs to no module.");
    return *module_;
}

void Actor::sendScope(std::string_view scope, const Note& note) const {
    // A receiver may replace the caller's note, so the copy is needed; only its name is passed, apart from its parcel.
    const Note kept = note;               // NOLINT(performance-unnecessary-copy-initialization)
    deliver(scope, kept, kept.parcel());  // NOLINT(cppcoreguidelines-slicing)
}

void Actor::deliver(std::string_view scope, MessageName message, const Parcel& parcel) const {
    // A scope that the module may not send on is also skipped without an error.
    if (module_ && module_->maySend(scope)) Route::deliver(*module_, scope, message, parcel);
}

void Actor::mapScope(std::string_view scope, MessageName message, CommandClass command) const {
    module().addCommand(scope, message, command);
}

void Actor::unmapScope(std::string_view scope, MessageName message) const {
    module().removeCommand(scope, message);
}

const CommandClass* Actor::mappedCommand(std::string_view scope, MessageName message) const {
    return module().findCommand(scope, message);
}

void Actor::run(CommandClass command, const Parcel& parcel, std::string_view messageName) const {
    const Ref<CommandBase> instance = command.create();
    // Set after construction and before execution, so the command can use its module in
    // `executeWith` but not in its constructor.
    instance->module_ = module();
    instance->messageName_ = messageName;
    instance->executeWith(parcel);
}

void Actor::addProxy(const std::type_info& type, Proxy& proxy) const {
    if (!module().proxies_.try_emplace(type, proxy).second) {
        throw std::logic_error(fmt::format("{} is already mapped in {}.", core::className(type), module().name()));
    }
    // The proxy is in the map and knows its module before `onRegister` runs, so that hook can send
    // messages and look proxies up, itself included.
    proxy.module_ = module_;
    proxy.onRegister();
}

void Actor::removeProxy(const std::type_info& type) const {
    // The entry leaves the map first, so a lookup made in `onRemove` no longer finds this proxy.
    if (const auto entry = module().proxies_.extract(type)) entry.mapped()->onRemove();
}

Proxy* Actor::lookUpProxy(const std::type_info& type) const {
    const auto& proxies = module().proxies_;
    // The match is on the exact class: a proxy mapped under a base is not found under its own
    // class.
    const auto entry = proxies.find(type);
    return entry == proxies.end() ? nullptr : entry->second.get();
}

Proxy& Actor::requireProxy(const std::type_info& type) const {
    if (Proxy* proxy = lookUpProxy(type)) return *proxy;
    throw std::logic_error(fmt::format("{} needs {}, which is not mapped.", className(), core::className(type)));
}

void Actor::addMediator(const Object& view, MediatorBase& mediator) const {
    // The key is the view's address, so two equal views are still mediated separately.
    if (!module().mediators_.try_emplace(&view, mediator).second) {
        throw std::logic_error(fmt::format("This {} is already mediated.", view.className()));
    }
    mediator.module_ = module_;
    mediator.start();
}

void Actor::unmediate(const Object& view) const {
    // As with proxies, the view already counts as unmediated while `stop` runs.
    if (const auto entry = module().mediators_.extract(&view)) entry.mapped()->stop();
}

bool Actor::isMediated(const Object& view) const {
    return module().mediators_.contains(&view);
}

}  // namespace mvc

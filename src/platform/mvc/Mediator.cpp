/*
 * Connects a mediator's handlers to routes. Each added handler becomes a route plus a weak record
 * of the handler, and that record is what later finds the route again for removal. Handlers are
 * accepted only between start and stop, and stop closes whatever routes are still open.
 */
#include "platform/mvc/Mediator.h"

#include "platform/mvc/Module.h"
#include "platform/mvc/Route.h"

namespace mvc {
namespace {

/// Identifies a handler without keeping its mediator alive.
struct WeakTarget : core::CallbackTarget {
    explicit WeakTarget(const core::CallbackTarget& handler) : CallbackTarget(handler) { weaken(); }
};

}  // namespace

Callback<Parcel> MediatorBase::ignoringParcel(const Callback<>& handler) {
    return bind(this, [plain = handler.weak()] { plain(); });
}

void MediatorBase::start() {
    // Set before the hook, since addRoute ignores handlers while this is false and onRegister is
    // where they can first be added.
    registered_ = true;
    onRegister();
}

void MediatorBase::stop() {
    // Cleared first, so a handler added from onRemove is ignored rather than left open.
    registered_ = false;
    onRemove();
    removeAllHandlers();
}

void MediatorBase::removeHandler(MessageName message, const core::CallbackTarget& handler) {
    removeRoute(LOCAL, message, handler);
}

void MediatorBase::removeKernelHandler(MessageName message, const core::CallbackTarget& handler) {
    removeRoute(KERNEL_SCOPE, message, handler);
}

void MediatorBase::removeAllHandlers() {
    for (const auto& added : std::exchange(handlers_, {})) added.route->close();
}

void MediatorBase::addRoute(std::string_view scope, MessageName message, const core::CallbackTarget& handler,
                            const Callback<Parcel>& receiver) {
    if (!registered_ || findHandler(scope, message, handler) != handlers_.end()) return;
    handlers_.push_back({WeakTarget(handler), make<Route>(module(), scope, message, receiver)});
}

void MediatorBase::removeRoute(std::string_view scope, MessageName message, const core::CallbackTarget& handler) {
    const auto added = findHandler(scope, message, handler);
    if (added == handlers_.end()) return;
    added->route->close();
    handlers_.erase(added);
}

std::vector<MediatorBase::AddedHandler>::iterator MediatorBase::findHandler(std::string_view scope, MessageName message,
                                                                            const core::CallbackTarget& handler) {
    return std::find_if(handlers_.begin(), handlers_.end(), [&](const AddedHandler& added) {
        // Scope, message and handler must all match, so one handler may serve two messages, or one
        // message on two scopes, as separate entries.
        return added.route->carries(scope, message) && added.handler.sameTarget(handler);
    });
}

}  // namespace mvc

/*
 * Keeps one table, shared by all modules, from message name to open routes, and delivers through
 * it. Opening or closing a route replaces the name's list with a changed copy, so receivers may do
 * either during a delivery.
 */
#include "platform/mvc/Route.h"

#include <unordered_map>

#include "platform/mvc/Module.h"

namespace mvc {
namespace {

/// Never changed once it is in the table, so a delivery walks it as a snapshot without copying it.
using RouteList = std::shared_ptr<const std::vector<Ref<Route>>>;

std::unordered_map<std::string_view, RouteList> routesByName;
const core::OnReset forgetRoutes([] { routesByName.clear(); });

template <class Change>
void changeRoutes(MessageName message, Change change) {
    RouteList& list = routesByName[message.name()];
    auto routes = list ? *list : std::vector<Ref<Route>>();
    change(routes);
    list = std::make_shared<const std::vector<Ref<Route>>>(std::move(routes));
}

}  // namespace

Route::Route(Module& module, std::string_view scope, MessageName message, const Callback<Parcel>& receiver)
    : module_(module), scope_(scope), message_(message), receiver_(receiver.weak()) {}

void Route::constructed() {
    changeRoutes(message_, [this](auto& routes) { routes.emplace_back(this); });
}

void Route::close() {
    // A delivery under way may still have this route in its snapshot; clearing the receiver stops
    // it from being called there.
    receiver_ = nullptr;
    changeRoutes(message_, [this](auto& routes) { lists::removeFirst(routes, this); });
}

void Route::deliver(const Module& sender, std::string_view scope, MessageName message, const Parcel& parcel) {
    const auto entry = routesByName.find(message.name());
    if (entry == routesByName.end()) return;
    // Holding the pointer keeps this list alive if a receiver replaces it. A route opened
    // meanwhile waits for the next delivery.
    const RouteList routes = entry->second;
    for (const auto& route : *routes) {
        if (route->listensTo(sender, scope)) route->receiver_(parcel);
    }
}

bool Route::listensTo(const Module& sender, std::string_view scope) const {
    if (!module_ || scope != scope_) return false;
    // Local messages reach only the sender's own module; on other scopes the right to receive is
    // checked at each delivery.
    return scope == LOCAL ? module_ == &sender : module_->mayReceive(scope);
}

}  // namespace mvc

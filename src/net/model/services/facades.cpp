/*
 * Puts the service facades into the actor's module and takes them out again, as one set. The two
 * lists have to name the same classes: a facade missing from the second would stay mapped after
 * the others are gone.
 */
#include "net/model/services/facades.h"

#include "net/model/services/CombatServicesProxy.h"
#include "net/model/services/InventoryServicesProxy.h"
#include "net/model/services/MonsterServicesProxy.h"
#include "net/model/services/QuestServicesProxy.h"
#include "net/model/services/ShopServicesProxy.h"
#include "net/model/services/UniverseServicesProxy.h"
#include "net/model/services/UserServicesProxy.h"

namespace net {

void mapServiceFacades(const mvc::Actor& actor, const std::string& apiPath, const std::string& environment) {
    // All facades are built with the same API path and environment.
    actor.mapProxy<UserServicesProxy>(apiPath, environment);
    actor.mapProxy<UniverseServicesProxy>(apiPath, environment);
    actor.mapProxy<InventoryServicesProxy>(apiPath, environment);
    actor.mapProxy<ShopServicesProxy>(apiPath, environment);
    actor.mapProxy<MonsterServicesProxy>(apiPath, environment);
    actor.mapProxy<CombatServicesProxy>(apiPath, environment);
    actor.mapProxy<QuestServicesProxy>(apiPath, environment);
}

// Afterwards `findProxy` yields null for a facade, which callers such as the billing and the shop
// check before they send.
void unmapServiceFacades(const mvc::Actor& actor) {
    actor.unmapProxy<UserServicesProxy>();
    actor.unmapProxy<UniverseServicesProxy>();
    actor.unmapProxy<InventoryServicesProxy>();
    actor.unmapProxy<ShopServicesProxy>();
    actor.unmapProxy<MonsterServicesProxy>();
    actor.unmapProxy<CombatServicesProxy>();
    actor.unmapProxy<QuestServicesProxy>();
}

}  // namespace net

/*
 * A fight is set off in two stages, both carried by kernel notifications. The call to fight keeps
 * the wanted location and asks for its continent; the response then has the location looked up,
 * stored for combat and followed by INIT_COMBAT. A separate route, made in onInit and kept,
 * answers COMBAT_STARTED with COMBAT_VISIBLE.
 */
#include "support/journey/GroupingStandIn.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/messages/names.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "platform/mvc/Route.h"

namespace support {

using kernel::KernelNotifications;

GroupingStandIn::GroupingStandIn() : Module("MODULE_GROUPING_STAND_IN") {}

void GroupingStandIn::onInit() {
    joinScope(kernel::ScopeNames::SCOPE_KERNEL);
    // The team screen blends out once the fight has begun, and so lets the camera enter the arena.
    started_ = make<mvc::Route>(*this, mvc::KERNEL_SCOPE, KernelNotifications::COMBAT_STARTED,
                                Callback<mvc::Parcel>(bind(this, [this](const mvc::Parcel&) {
                                    sendKernel(KernelNotifications::COMBAT_VISIBLE);
                                })));
}

void GroupingStandIn::fight(const std::string& kind, const std::string& locationId) {
    const auto parts = kernel::CombatLocationVO::splitId(locationId);
    // The parts "1", "1", "1" give the continent "1_1"; an id of fewer than two parts is asked for
    // whole.
    const std::string continentId = parts.size() >= 2 ? parts[0] + "_" + parts[1] : locationId;
    kind_ = kind;
    locationId_ = locationId;
    // In place before the request goes out, so that a response sent during the request itself is
    // still heard.
    route_ = make<mvc::Route>(*this, mvc::KERNEL_SCOPE, KernelNotifications::RESPONSE_CONTINENT,
                              Callback<mvc::Parcel>(bind(this, [this](const mvc::Parcel& parcel) {
                                  onContinent(parcel.open<kernel::ContinentVO*>());
                              })));
    sendKernel(KernelNotifications::REQUEST_CONTINENT, continentId);
}

void GroupingStandIn::onContinent(kernel::ContinentVO* continent) {
    if (!continent || !route_) return;
    auto* location = dynamic_cast<kernel::CombatLocationVO*>(continent->findLocation(kind_, locationId_));
    if (!location) return;
    // Closed before the sends below, so one found location starts one fight.
    route_->close();
    route_ = nullptr;
    sendKernel(KernelNotifications::STORE_COMBAT_LOCATION, {location});
    sendKernel(KernelNotifications::INIT_COMBAT);
}

}  // namespace support

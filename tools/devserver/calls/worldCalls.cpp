// The map and its fights.

#include "devserver/calls/Api.h"
#include "devserver/rules/economy.h"
#include "devserver/rules/fights.h"
#include "devserver/rules/messages.h"
#include "domain/proto/combat.pb.h"
#include "kernel/utils/BalanceUtils.h"

namespace devserver {
namespace {

using namespace domain;

ContinentResponse continent(Call& call, const ContinentRequest& request) {
    ContinentResponse response;
    *response.mutable_continent() = continentMessage(call, request.continent_id());
    return response;
}

void payToSkip(Call& call, const PayToSkipRequest& request) {
    // Only a location whose `wait` element is marked with skipable 1 lets the player buy time.
    require(intOf(call.config.location(request.stage_id()).child("wait"), "skipable") == 1, "No wait to skip");
    Seconds& readyAt = call.player.locations[request.stage_id()].readyAt;
    // The price below is worked out from the client's figure, so that figure is checked first.
    // With a tolerance of 3 seconds, a claimed rest of 10 passes while 13 seconds remain and is
    // refused at 14.
    requireWaitAtMost(request.rest(), call.secondsUntil(readyAt));
    pay(call.player, "free", kernel::BalanceUtils::calculateSkipTimeFreeAmount(static_cast<int>(request.rest())));
    readyAt = 0;
}

void harvestSpot(Call& call, const IdRequest& request) {
    const Xml spot = call.config.spot(request.id());
    require(spot && call.player.level >= intOf(spot, "unlockLevel"), "No spot to harvest");
    // A spot that was never harvested gets a new entry of 0, a moment in the past, and is
    // therefore ready.
    Seconds& readyAt = call.player.spotsReadyAt[request.id()];
    // A claim of 0 means that the client thinks the spot is full; it may be up to
    // `CLOCK_TOLERANCE` early.
    requireWaitAtMost(0, call.secondsUntil(readyAt));

    // The spot only names its resource, which is a sibling element with the currency, the amount
    // and the wait.
    const Xml resource = spot.parent().childWith("id", spot.attribute("resource"));
    grant(call, "currency", resource.attribute("currency"), spotYield(call.config, request.id()));
    // This wait is in minutes, unlike the one of a location: a wait of 30 makes the spot ready
    // 1800 seconds from now.
    readyAt = call.now + intOf(resource, "wait") * MINUTE;
}

CombatLogResponse transferCombatLog(Call& call, const CombatLogRequest& request) {
    CombatLogResponse response;
    readCombatLog(call, request, response);
    return response;
}

}  // namespace

void addWorldCalls(Api& api) {
    api.add("UniverseService/continent", continent);
    api.add("UniverseService/payToSkip", payToSkip);
    api.add("UniverseService/harvestSpot", harvestSpot);
    api.add("CombatService/transferCombatLog", transferCombatLog);
}

}  // namespace devserver

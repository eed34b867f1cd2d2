/*
 * Asks the server for a continent, for the paid end of a location's wait and for a spot's harvest,
 * and carries the answers over into the map's objects. A request that depends on a wait sends the
 * locally counted rest along; if the reply corrects it, the handler takes over the server's wait
 * and skips the success steps. Without the service a method returns at once, with nothing sent and
 * no callback run.
 */
#include "net/model/services/UniverseServicesProxy.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/world.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "net/model/user/UserProxy.h"

namespace net {
namespace {

using kernel::Dudiz;
using kernel::KernelNotifications;

constexpr auto SKIP_HOLDER = "location-skip";

}  // namespace

void UniverseServicesProxy::loadContinent(const std::string& continentId,
                                          const Callback<const domain::ContinentResponse&>& onComplete) {
    auto* universe = service<domain::UniverseService>();
    if (!universe) return;

    domain::ContinentRequest request;
    request.set_continent_id(continentId);
    universe->continent(request, bind(this, [this, onComplete](const domain::Reply& reply) {
                            if (const auto* continent = examineResult<domain::ContinentResponse>(reply))
                                onComplete(*continent);
                        }));
}

void UniverseServicesProxy::payToSkip(kernel::CombatLocationVO& location, const kernel::BalanceVO& skipCosts) {
    auto* universe = service<domain::UniverseService>();
    if (!universe) return;

    requestLoader(SKIP_HOLDER);
    // Worked out before the request goes out: with 50 held and a price of 20, the analytics get 30
    // as what is left.
    const int left = proxy<UserProxy>().userVO()->getBalance(skipCosts.currency()).amount() - skipCosts.amount();
    Dudiz::hook().commit(Dudiz::Skip{.kind = location.kind(),
                                     .id = location.kindId(),
                                     .priceAmount = skipCosts.amount(),
                                     .priceCurrency = kernel::CurrencyE::enumToConfig(skipCosts.currency()),
                                     .priceCurrencyLeft = left});
    domain::PayToSkipRequest request;
    request.set_stage_id(location.serviceId());
    // A negative wait is raised to 0 first, since -1 cast to an unsigned 32-bit number would be
    // 4294967295.
    request.set_rest(static_cast<std::uint32_t>(std::max(location.wait(), 0)));
    universe->payToSkip(request, bind(this, [this, location = Ref(&location)](const domain::Reply& reply) {
                            onSkipAnswered(reply, *location);
                        }));
}

void UniverseServicesProxy::onSkipAnswered(const domain::Reply& reply, kernel::CombatLocationVO& location) {
    // A corrected wait goes first and replaces the local one; success sets it to 0 and notifies;
    // another failure leaves the wait as it was. The loader taken in payToSkip is released in each
    // case.
    if (const std::optional<int> wait = correctedWait(reply)) {
        location.setWait(*wait);
    } else if (succeeded(reply)) {
        location.setWait(0);
        sendKernel(KernelNotifications::SKIP_COMBAT_LOCATION_COMPLETE, &location);
    }
    releaseLoader(SKIP_HOLDER);
}

void UniverseServicesProxy::harvest(kernel::SpotVO& spot) {
    auto* universe = service<domain::UniverseService>();
    if (!universe) return;

    domain::IdRequest request = idRequest(spot.id());
    // A wait of 0 leaves the field unset, while a negative one is sent as 0.
    if (spot.wait() != 0) request.set_rest(static_cast<std::uint32_t>(std::max(spot.wait(), 0)));
    universe->harvestSpot(request, bind(this, [this, spot = Ref(&spot)](const domain::Reply& reply) {
                              onHarvestAnswered(reply, *spot);
                          }));
}

void UniverseServicesProxy::onHarvestAnswered(const domain::Reply& reply, kernel::SpotVO& spot) {
    if (const std::optional<int> wait = correctedWait(reply)) {
        spot.setWait(*wait);
    } else {
        spot.setResource({});
        examineResult<domain::ResultResponse>(reply, Receipt::from("harvest"));
    }
    // Reached on both paths, so the holder that the map took is released after a corrected wait
    // too.
    kernel::SoundManager::instance().playFX("harvest_spot", "gui");
    sendKernel(KernelNotifications::RELEASE_LOADER, HARVEST_HOLDER);
    sendKernel(KernelNotifications::TUTORIAL_HOME_SCREEN, {});
}

}  // namespace net

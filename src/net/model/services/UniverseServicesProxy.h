#pragma once

#include "kernel/vo/fwd.h"
#include "net/model/services/BaseServicesProxy.h"

namespace net {

/// The server's side of the world map. Where the server counts a wait differently, it replaces the location's.
class UniverseServicesProxy final : public BaseServicesProxy {
public:
    /// Taken by the map before it asks for a harvest, and released after the reply.
    static constexpr auto HARVEST_HOLDER = "continent-harvest-spot";

    using BaseServicesProxy::BaseServicesProxy;

    void loadContinent(const std::string& continentId, const Callback<const domain::ContinentResponse&>& onComplete);

    /// Ends the location's cooldown, and then sends `SKIP_COMBAT_LOCATION_COMPLETE`.
    void payToSkip(kernel::CombatLocationVO& location, const kernel::BalanceVO& skipCosts);

    void harvest(kernel::SpotVO& spot);

private:
    void onSkipAnswered(const domain::Reply& reply, kernel::CombatLocationVO& location);
    void onHarvestAnswered(const domain::Reply& reply, kernel::SpotVO& spot);
};

}  // namespace net

#pragma once

#include <string>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Module.h"
#include "platform/mvc/Route.h"

namespace support {

/// Plays, in journeys, the fight button of the team screen, which the client does not have yet: it picks the
/// location, keeps it for the fight, starts the fight with the player's current team, and steps aside once it has begun.
///
///     grouping->fight("stage", "1_1_1");
class GroupingStandIn final : public mvc::Module {
public:
    GroupingStandIn();
    void fight(const std::string& kind, const std::string& locationId);

private:
    void onInit() override;
    void onContinent(kernel::ContinentVO* continent);

    std::string kind_;
    std::string locationId_;
    Ref<mvc::Route> route_;
    Ref<mvc::Route> started_;
};

}  // namespace support

#pragma once

#include <string>
#include <vector>

#include "kernel/vo/fwd.h"

// Payloads of the messages about the map's locations.

namespace kernel {

struct StageRequest {
    std::string id;
    /// The tutorial action that asks; it comes back with the response.
    std::string action;
};

struct StageResponse {
    Ref<StageVO> location;
    std::string action;
};

/// The opponent teams that a location can draw, and where the range of each starts on a scale from 0 to 100.
struct TeamChances {
    std::vector<Ref<MonsterTeamVO>> teams;
    std::vector<double> chances;
};

struct SkipLocationRequest {
    Ref<CombatLocationVO> location;
    Ref<BalanceVO> costs;
};

}  // namespace kernel

#pragma once

// Follows a fight through its log, without replaying it: the client's word on how it ended is believed.

#include "devserver/rules/Call.h"

namespace devserver {

/// Applies the entries in order and notes the seed of a new fight and the verdicts in the response.
void readCombatLog(Call& call, const domain::CombatLogRequest& log, domain::CombatLogResponse& response);

/// Ends the fight under way, if any, without a verdict. The monsters keep their wounds.
void leaveFight(Call& call);

}  // namespace devserver

#pragma once

#include "devserver/rules/Call.h"

namespace devserver {

/// The built-in players who fill the leaderboard and stand as PvP opponents, with their defense teams.
std::vector<Player> rivals(const Call& call);
std::optional<Player> findRival(const Call& call, const std::string& id);

/// The `reward` element for a PvP victory in the player's league.
Xml pvpReward(const Call& call);

}  // namespace devserver

#pragma once

namespace mvc {
class Actor;
}

namespace net {

/// Maps the leaderboard's requests.
void mapLeaderboardCommands(const mvc::Actor& actor);

}  // namespace net

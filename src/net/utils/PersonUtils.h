#pragma once

#include "domain/fwd.h"
#include "kernel/vo/fwd.h"

namespace runtime {
class Xml;
}

namespace net {

/// Turns the server's people (the player, opponents, leaderboard rows) into persons. `levelTable` is the configuration
/// "userlevel".
struct PersonUtils {
    static Ref<kernel::PersonVO> createVOFromDTO(const domain::Person& person, const runtime::Xml& levelTable,
                                                 bool isUser = false);
    static void applyDTOToVO(const domain::Person& person, kernel::PersonVO& target);
    static Ref<kernel::PersonVO> createVoFromLeaderboardDto(const domain::LeaderboardEntry& entry,
                                                            const runtime::Xml& levelTable);
};

}  // namespace net

#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

// What the net module's settings store keeps on the device.

namespace kernel {

/// The player's settings. The store fills the record, and the settings popup changes that same record.
class SettingsVO final : public virtual Object {
public:
    bool sound = false;
    /// Volumes in percent.
    int ambientSound = 0;
    int fxSound = 0;
    int uiSound = 0;
    /// The volumes as they were last read or written.
    int lastStoredAmbientSound = 0;
    int lastStoredFxSound = 0;
    int lastStoredUiSound = 0;
    int quality = 0;
    bool notifications = false;
    /// The minutes for which a fetched leaderboard is kept.
    int leaderboardCacheTime = 0;
};

/// The remembered states of two sliding panels.
struct SliderStatesVO {
    std::string mapTeam = "normal";
    std::string battleLog = "closed";
};

/// The ids of the locations, monsters and equipment that are no longer new to the player. The store shares its own
/// list, so a holder sees later additions.
class NewFlagsVO final : public virtual Object {
public:
    bool has(const std::string& id) const { return lists::contains(ids, id); }

    std::vector<std::string> ids;
};

}  // namespace kernel

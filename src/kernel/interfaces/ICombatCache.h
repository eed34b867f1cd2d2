#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace kernel {

struct RawHealthChange {
    int delta = 0;
    /// 0 is the player, 1 the opponent.
    int side = 0;

    bool operator==(const RawHealthChange&) const = default;
};

/// An entry of the combat log as the cache keeps it. The initial values stand for "none".
struct RawAction {
    /// The protocol's number for the kind of entry.
    int type = 0;
    std::string id;
    int source = -1;
    int target = -1;
    std::string data;
    int seedIndex = -1;
    double seedValue = 0;
    std::vector<RawHealthChange> hpDelta;

    bool operator==(const RawAction&) const = default;
};

/// Keeps the entries of the combat log that the server has not been handed yet, so that they outlast a killed client.
class ICombatCache : public virtual Object {
public:
    virtual void addAction(const RawAction& action) = 0;
    /// Empties the cache.
    virtual void flushActions() = 0;
    /// In the order in which they were added.
    virtual std::vector<RawAction> generateRawActions() = 0;
};

}  // namespace kernel

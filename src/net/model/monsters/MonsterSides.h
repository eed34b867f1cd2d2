#pragma once

#include "kernel/enums/enums.h"
#include "platform/core/core.h"

namespace mvc {
class Actor;
}

namespace net {

class MonsterRecords;

/// Puts every record on the side that it fights on once the player's side changes, and has their models preloaded.
class MonsterSides final : public virtual Object {
public:
    MonsterSides(mvc::Actor& actor, MonsterRecords& records);

    /// The player's monsters go to the new side and the wild ones to the other.
    void updateSide(kernel::UserSideE newSide);

private:
    Weak<mvc::Actor> actor_;
    Ref<MonsterRecords> records_;
};

}  // namespace net

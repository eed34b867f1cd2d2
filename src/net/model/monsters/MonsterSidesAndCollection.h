#pragma once

#include "kernel/enums/enums.h"
#include "kernel/vo/fwd.h"
#include "platform/core/core.h"

namespace net {

class MonsterProxy;

/// What the proxy's records show across all of them: the side each monster fights on, the collection of the
/// player's monsters and of the kinds the player lacks, and the tutorial's marks of monsters with low health.
class MonsterSidesAndCollection final : public virtual Object {
public:
    explicit MonsterSidesAndCollection(MonsterProxy& owner) : owner_(&owner) {}

    /// Puts the player's monsters on the new side and the wild ones on the other, and preloads their models.
    void updateSide(kernel::UserSideE newSide);
    /// Flags the player's monsters (`own`), or all the others, whose health is at most `border`.
    void setTutorialLowHpBorder(bool own, double border);
    /// Answers with RESPONSE_MONSTER_COLLECTION: the player's monsters and, with `withFree`, one of each kind that
    /// the player does not own, by their sorting.
    void requestMonsterCollection(bool withFree);

private:
    MonsterProxy& owner() const { return *owner_; }

    void enterOverviewMonsters(bool resetKnown);
    kernel::MonsterList collection(bool withFree);

    Weak<MonsterProxy> owner_;
};

}  // namespace net

#pragma once

#include <optional>

#include "domain/fwd.h"
#include "kernel/enums/enums.h"
#include "kernel/vo/fwd.h"
#include "platform/core/core.h"

namespace net {

class MonsterProxy;

/// Raises the records of monsters that a player owns (the player's, another player's, and the new monster that a
/// wild record becomes) to MEDIUM from their files and to HIGH with the equipment the server says they carry.
///
/// Its loads are bound to the proxy, which holds it for the proxy's whole life: a load in progress keeps both alive,
/// and one that completes after the proxy has ended still answers.
class OwnedRecordLoader final : public virtual Object {
public:
    using Ids = std::vector<std::string>;

    explicit OwnedRecordLoader(MonsterProxy& owner) : owner_(&owner) {}

    /// The player's monsters with those ids, or all of them, in the inventory's order and at least at MEDIUM.
    void requestUserMonsters(kernel::ComplexityE complexity, const std::optional<Ids>& ids,
                             const Callback<kernel::MonsterList>& callback);
    /// The members of the team that `addPvpMonsters` has entered, on the side of the player who owns them.
    void requestPvpMonster(const kernel::MonsterTeamVO& team, const kernel::PersonVO& person,
                           kernel::ComplexityE complexity, const Callback<kernel::MonsterMap>& callback);
    kernel::MonsterList addPvpMonsters(const std::vector<domain::Monster>& monsters);
    void createCombatMessageMonsters(const domain::Team& team, const kernel::PersonVO& person,
                                     kernel::OwnershipE ownership, const Callback<kernel::MonsterList>& onComplete);
    void segmentMonster(const domain::Monster& dto, kernel::OwnershipE ownership,
                        const Callback<kernel::MonsterVO*>& onComplete);

private:
    MonsterProxy& owner() const { return *owner_; }

    kernel::MonsterList ownMonsters(const std::optional<Ids>& ids) const;

    Weak<MonsterProxy> owner_;
};

}  // namespace net

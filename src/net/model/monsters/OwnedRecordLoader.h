#pragma once

#include <optional>

#include "domain/fwd.h"
#include "kernel/enums/enums.h"
#include "kernel/vo/fwd.h"
#include "platform/core/core.h"

namespace mvc {
class Actor;
}

namespace net {

class EquipmentConfigurator;
class InventoryProxy;
class MonsterConfigLoaderProxy;
class MonsterRecords;
class WildRecordLoader;

/// Raises the records of monsters that a player owns (the player's, another player's, and the new monster that a
/// wild record becomes) to MEDIUM from their files and to HIGH with the equipment the server says they carry.
///
/// Its loads are bound to the actor that it works for (the monster proxy, which holds it for its whole life): a load in
/// progress keeps both alive, and one that completes after the proxy has ended still answers.
class OwnedRecordLoader final : public virtual Object {
public:
    using Ids = std::vector<std::string>;

    /// `wild` gives the record that a new monster takes over.
    OwnedRecordLoader(mvc::Actor& actor, MonsterRecords& records, EquipmentConfigurator& equipment,
                      WildRecordLoader& wild);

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
    mvc::Actor& actor() const { return *actor_; }
    MonsterConfigLoaderProxy& config() const;
    InventoryProxy& inventory() const;

    kernel::MonsterList ownMonsters(const std::optional<Ids>& ids) const;

    Weak<mvc::Actor> actor_;
    Ref<MonsterRecords> records_;
    Ref<EquipmentConfigurator> equipment_;
    Ref<WildRecordLoader> wild_;
};

}  // namespace net

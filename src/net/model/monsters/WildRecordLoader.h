#pragma once

#include "kernel/enums/enums.h"
#include "kernel/vo/fwd.h"
#include "platform/core/core.h"
#include "platform/mvc/Message.h"
#include "platform/runtime/Xml.h"

namespace mvc {
class Actor;
}

namespace net {

class EquipmentConfigurator;
class InventoryProxy;
class MonsterConfigLoaderProxy;
class MonsterRecords;

/// Raises the wild records, one for each sku, in stages: LOW from the monster overview, MEDIUM from the
/// monster's own file, HIGH with equipment chosen from its access lists. Those of a location become its opponents,
/// at their team's level and full health; the others are offered to the player without a team.
///
/// Its loads are bound to the actor that it works for (the monster proxy, which holds it for its whole life): a load in
/// progress keeps both alive, and one that completes after the proxy has ended still answers.
class WildRecordLoader final : public virtual Object {
public:
    using Ids = std::vector<std::string>;

    WildRecordLoader(mvc::Actor& actor, MonsterRecords& records, EquipmentConfigurator& equipment);

    /// The monsters of all teams of a location, answered through the callback or else with `response`.
    void requestLocationMonsters(kernel::ComplexityE complexity, kernel::CombatLocationVO& location,
                                 Message<kernel::MonsterMap> response, const Callback<kernel::MonsterMap>& callback);
    /// One wild monster for each sku, on the player's side or, without `useUserSide`, the other one.
    void requestFreeMonsters(kernel::ComplexityE complexity, const Ids& skus,
                             const Callback<kernel::MonsterList>& callback, bool useUserSide);

    /// The overview's entries that the player's role may see.
    std::vector<runtime::Xml> visibleOverview() const;
    /// What the overview says of a monster: its kind and the power shown before its file is loaded.
    static void applyOverviewEntry(kernel::MonsterVO& monster, const runtime::Xml& entry);

private:
    mvc::Actor& actor() const { return *actor_; }
    MonsterConfigLoaderProxy& config() const;
    InventoryProxy& inventory() const;

    /// Configures the wild records of those skus: those of a location as opponents, the others without a side.
    void loadWild(const Ids& skus, kernel::ComplexityE complexity, bool forLocation, const Callback<>& onComplete);
    void configureWild(kernel::MonsterVO& monster, bool forLocation);
    void applyOverview(const Ids& skus, bool withTraining);
    void prepareTeams(const kernel::CombatLocationVO& location, kernel::ComplexityE complexity);
    /// One talent, four skills and a mastery for each equipped skill. `chooseMasteries` also makes the equipped
    /// mastery the skill's choice.
    static void equipAutomatically(kernel::MonsterVO& monster, bool chooseMasteries);

    Weak<mvc::Actor> actor_;
    Ref<MonsterRecords> records_;
    Ref<EquipmentConfigurator> equipment_;
};

}  // namespace net

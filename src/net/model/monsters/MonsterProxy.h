#pragma once

#include <optional>

#include "domain/fwd.h"
#include "kernel/enums/enums.h"
#include "kernel/messages/worldMessages.h"
#include "kernel/vo/fwd.h"
#include "net/model/monsters/MonsterChangeSender.h"
#include "platform/mvc/Proxy.h"

namespace kernel {
class ChangeMonsterEquipmentsVO;
}

namespace net {

class EquipmentConfigurator;
class FightActionBuilder;
class LowHealthMarks;
class MonsterCollection;
class MonsterRecords;
class MonsterSides;
class OwnedRecordLoader;
class WildRecordLoader;

/// Holds the one record of each monster, and configures it as far as a request asks: LOW from the overview, MEDIUM
/// from its own file, HIGH with its equipment. A monster whose file is not installed stays at LOW.
///
/// The records live in `MonsterRecords`, which it hands to the classes that do its jobs; where one of them needs
/// another, it is handed that one too. `WildRecordLoader` and `OwnedRecordLoader` raise records, `TeamDraw` picks a
/// location's opponents, `FightActionBuilder` makes the fighters, `MonsterChangeSender` sends the player's changes and
/// holds the equipment changes that are not sent yet, `MonsterSides` moves the records to their sides, `LowHealthMarks`
/// sets the tutorial's marks, and `MonsterCollection` gathers the collection. Both loaders bring a record to HIGH
/// through `EquipmentConfigurator`, which also holds the talent that every wild monster carries into a fight.
///
/// A request answers through its callback or, without one, with its RESPONSE message; possibly before it returns.
class MonsterProxy final : public mvc::Proxy {
public:
    using Ids = std::vector<std::string>;
    using ListCallback = Callback<kernel::MonsterList>;
    using MapCallback = Callback<kernel::MonsterMap>;

    /// The record under a monster's id, which for a wild one is its sku; null while nothing has asked for it.
    kernel::MonsterVO* getMonster(const std::string& id) const;

    /// The monsters of all teams of a location: at their team's level, at full health and equipped.
    void requestStageMonsters(kernel::ComplexityE complexity, kernel::CombatLocationVO& stage,
                              const MapCallback& callback = {});
    void requestDungeonMonsters(kernel::ComplexityE complexity, kernel::CombatLocationVO& dungeon,
                                const MapCallback& callback = {});
    void requestBossMonsters(kernel::ComplexityE complexity, kernel::CombatLocationVO& boss,
                             const MapCallback& callback = {});
    /// The player's monsters with those ids, or all of them, in the inventory's order and at least at MEDIUM.
    void requestUserMonsters(kernel::ComplexityE complexity, const std::optional<Ids>& ids = {},
                             const ListCallback& callback = {});
    /// The members of the team that `addPvpMonsters` has entered.
    void requestPvpMonster(const kernel::MonsterTeamVO& team, const kernel::PersonVO& person,
                           kernel::ComplexityE complexity, const MapCallback& callback = {});
    /// One wild monster for each sku.
    void requestFreeMonsters(kernel::ComplexityE complexity, const Ids& skus, const ListCallback& callback = {},
                             bool useUserSide = true);
    /// The player's monsters and, with `withFree`, one of each kind that the player does not own.
    void requestMonsterCollection(bool withFree);

    /// Enters or updates other players' monsters.
    kernel::MonsterList addPvpMonsters(const std::vector<domain::Monster>& monsters);
    /// Records that only show the team of a past fight, and are not kept.
    void createCombatMessageMonsters(const domain::Team& team, const kernel::PersonVO& person,
                                     kernel::OwnershipE ownership, const ListCallback& onComplete);
    /// Turns the wild record of a new monster's sku into that monster, so that the views bound to it go on showing
    /// it, and puts a fresh wild record in its place. Answers null at once when there is no such record.
    void segmentMonster(const domain::Monster& dto, kernel::OwnershipE ownership,
                        const Callback<kernel::MonsterVO*>& onComplete);

    void updateSide(kernel::UserSideE newSide);
    /// Flags the player's monsters (`own`), or all the others, whose health is at most `border`.
    void setTutorialLowHpBorder(bool own, double border);

    // Fights. The monsters must have been requested at HIGH.

    /// The teams in the order of the draw, each with the first roll (of 0 to 100) that selects it.
    static kernel::TeamChances calculateStageTeamChances(const kernel::StageVO& stage);
    static kernel::TeamChances calculateCombatLocationTeamChances(const kernel::CombatLocationVO& location);
    /// Picks the opponents with one seeded draw. A location without teams gives null, with an error in the log.
    Ref<kernel::CombatMonsterTeamVO> createLocationCombatTeam(const kernel::CombatLocationVO& location);
    Ref<kernel::CombatMonsterTeamVO> createUserCombatTeam();
    Ref<kernel::CombatMonsterTeamVO> createPvpCombatTeam(const kernel::PvpOpponentVO& pvp);
    /// A new combat monster without actions; null for an unknown id.
    Ref<kernel::CombatMonsterVO> getCombatMonster(const std::string& id) const;

    // Changes that go to the server.

    void changeMonsterEquipment(const std::string& monsterId, const EquipmentSlots& skillSlots,
                                const EquipmentSlots& masterySlots, const EquipmentSlots& itemSlots,
                                const EquipmentSlots& talentSlots);
    /// Whether the last change sent for the monster put a skill into a slot; unknown before its first change.
    std::optional<bool> hasSkillManuallyEquipped(const std::string& monsterId) const {
        return changes_->hasSkillManuallyEquipped(monsterId);
    }
    void changeTeam(kernel::MonsterTeamVO& offenseTeam, const Ids& offenseIds, kernel::MonsterTeamVO& defenseTeam,
                    const Ids& defenseIds);
    void healInstantly(kernel::MonsterVO& monster);

    /// The equipment changes of one monster that the commands hold back, begun if there are none; those of another
    /// monster are sent first. Held changes are also sent when the game goes to the background.
    kernel::ChangeMonsterEquipmentsVO& holdEquipmentChange(kernel::MonsterVO& monster);
    /// Sends the held equipment changes, if there are any, and lets them go.
    void sendHeldEquipmentChange();

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void onBackground();

    Ref<MonsterRecords> records_;
    Ref<EquipmentConfigurator> equipment_;
    Ref<WildRecordLoader> wild_;
    Ref<OwnedRecordLoader> owned_;
    Ref<FightActionBuilder> fighters_;
    Ref<MonsterChangeSender> changes_;
    Ref<MonsterSides> sides_;
    Ref<LowHealthMarks> lowHealth_;
    Ref<MonsterCollection> collection_;
};

}  // namespace net

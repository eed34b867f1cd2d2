#pragma once

#include "kernel/vo/fwd.h"
#include "platform/core/core.h"

namespace mvc {
class Actor;
}

namespace net {

class EquipmentConfigurator;
class MonsterRecords;

/// Makes the teams that go into a fight from the monster records, and gives each fighter its actions: one for each
/// equipped skill (with its chosen mastery), a passive one for each equipped talent, the talent that every wild
/// monster carries, and the swap last. The records must have been requested at HIGH.
class FightActionBuilder final : public virtual Object {
public:
    /// `equipment` holds the talent that every wild monster carries.
    FightActionBuilder(mvc::Actor& actor, MonsterRecords& records, EquipmentConfigurator& equipment);

    /// The members of the team that have a record, the first of them active, with their actions.
    Ref<kernel::CombatMonsterTeamVO> team(const kernel::MonsterTeamVO& team) const;
    /// As `team`, each member first brought to its level in the team and to full health.
    Ref<kernel::CombatMonsterTeamVO> opponents(const kernel::MonsterTeamVO& team) const;
    /// A new combat monster without actions; null for an unknown id.
    Ref<kernel::CombatMonsterVO> fighter(const std::string& id) const;

private:
    Ref<kernel::CombatMonsterTeamVO> members(const kernel::MonsterTeamVO& team) const;
    void addActions(kernel::CombatMonsterTeamVO& team) const;
    void addActions(kernel::CombatMonsterVO& combatMonster) const;

    mvc::Actor& actor() const { return *actor_; }

    Weak<mvc::Actor> actor_;
    Ref<MonsterRecords> records_;
    Ref<EquipmentConfigurator> equipment_;
};

}  // namespace net

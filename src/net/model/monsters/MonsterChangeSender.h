#pragma once

#include <map>
#include <optional>

#include "kernel/vo/fwd.h"
#include "platform/core/core.h"

namespace mvc {
class Actor;
}

namespace kernel {
class ChangeMonsterEquipmentsVO;
}

namespace net {

class MonsterRecords;

/// By slot number, what now sits in each slot that changes; null empties it.
using EquipmentSlots = std::map<int, Ref<kernel::MonsterEquipmentVO>>;

/// Sends the player's changes to monsters (equipment, teams, an instant heal) to the server, applies what the answer
/// confirms, and fills the analytics fields that each change reports. It holds the equipment changes of one monster
/// until the commands that make them let them go, so that they reach the server as one request.
class MonsterChangeSender final : public virtual Object {
public:
    using Ids = std::vector<std::string>;

    MonsterChangeSender(mvc::Actor& actor, MonsterRecords& records);

    void changeMonsterEquipment(const std::string& monsterId, const EquipmentSlots& skillSlots,
                                const EquipmentSlots& masterySlots, const EquipmentSlots& itemSlots,
                                const EquipmentSlots& talentSlots);
    /// The held equipment changes of that monster, begun if there are none; those of another monster are sent first.
    kernel::ChangeMonsterEquipmentsVO& holdEquipmentChange(kernel::MonsterVO& monster);
    /// Whether equipment changes are held and not sent yet.
    bool holdsEquipmentChange() const { return held_ != nullptr; }
    /// Works out which slots the held changes alter, sends them if there are any, and lets them go.
    void sendHeldEquipmentChange();
    /// Whether the last change sent for the monster put a skill into a slot; unknown before its first change.
    std::optional<bool> hasSkillManuallyEquipped(const std::string& monsterId) const {
        const bool* equipped = skillEquipped_.find(monsterId);
        return equipped ? std::optional<bool>(*equipped) : std::nullopt;
    }
    void changeTeam(kernel::MonsterTeamVO& offenseTeam, const Ids& offenseIds, kernel::MonsterTeamVO& defenseTeam,
                    const Ids& defenseIds);
    void healInstantly(kernel::MonsterVO& monster);
    /// Forgets what was sent, and lets the held changes go unsent.
    void clear();

private:
    mvc::Actor& actor() const { return *actor_; }

    void emptyTeam(kernel::MonsterTeamVO& team);
    void fillTeam(kernel::MonsterTeamVO& team, const Ids& ids);

    Weak<mvc::Actor> actor_;
    Ref<MonsterRecords> records_;
    OrderedMap<std::string, bool> skillEquipped_;
    Ref<kernel::ChangeMonsterEquipmentsVO> held_;
};

}  // namespace net

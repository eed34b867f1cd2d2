#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace kernel {

class MonsterTeamVO;

/// One place of a team.
class MonsterTeamSlotVO final : public virtual Object {
public:
    /// The number of places of a team.
    static constexpr int MAX = 3;

    explicit MonsterTeamSlotVO(MonsterTeamVO& owner);

    const Weak<MonsterTeamVO> team;
    /// 1 to 3 in the player's teams, 0 in all others.
    int slotId = 0;
    /// A monster's id or, in the team of a location, its sku; empty for a free place.
    std::string monsterID;
};

/// One of the player's two teams, another player's team, or a team that may be met at a location.
class MonsterTeamVO final : public virtual Object {
public:
    static constexpr auto OFFENSE = "offense";
    static constexpr auto DEFENSE = "defense";

    explicit MonsterTeamVO(std::string type) : teamType(std::move(type)) {}

    /// Appends a place.
    MonsterTeamSlotVO& addSlot(const std::string& monsterID = {}, int slotId = 0);
    /// The monsters of the filled places, in order.
    std::vector<std::string> allIds() const;

    /// Sets the level with which a kind of monster fights in this team.
    void addMonsterLevel(const std::string& sku, int level) { levels_[sku] = level; }
    /// -1 when the team forces none.
    int getMonsterLevel(const std::string& sku) const;

    std::string toString() const;

    /// `OFFENSE`, `DEFENSE`, "pvp", or the kind of its location.
    const std::string teamType;
    std::vector<Ref<MonsterTeamSlotVO>> slots;
    /// For the logs.
    std::string name;
    /// In percent. The teams with 0 share what the others leave.
    int chance = 0;
    int lastCalculatedChance = 0;

private:
    std::map<std::string, int> levels_;
};

}  // namespace kernel

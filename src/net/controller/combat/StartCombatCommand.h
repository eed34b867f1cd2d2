#pragma once

#include "net/controller/combat/FightCommand.h"

namespace net {

/// Turns the two teams into a running fight: the player's saved order, the opening lines of the battle log, the end
/// of the quests that the fight makes obsolete, the leader of the first round, and the first turn.
class StartCombatCommand final : public FightCommand<> {
public:
    void execute() override;

private:
    void resetUserTeam();
    void prepareCombat();
    void writeOpening();
    void compareMonsters();
    void endObsoleteQuests();
    void chooseFirstLeader();
    void logStart();

    Weak<kernel::CombatDataVO> fight_;
};

}  // namespace net

#pragma once

#include "net/controller/combat/FightCommand.h"

// Replacing an active monster that has been knocked out or caught, and changing the player's directly.

namespace net {

/// Sends in the opponent's first reserve monster that can still fight.
class ChangeOpponentActiveCommand final : public FightCommand<> {
public:
    void execute() override;
};

/// Sends in the player's first reserve monster that can still fight.
class ChangePlayerActiveCommand final : public FightCommand<> {
public:
    void execute() override;
};

/// Puts the reserve monster in the place of the knocked-out one, corrects the waiting turns and goes on with the round.
class ChangeActiveForcedCommand final : public FightCommand<kernel::ForcedSwapVO> {
public:
    void execute(const kernel::ForcedSwapVO& request) override;

private:
    void writeBattleLog(int side, const kernel::CombatMonsterVO& incoming) const;
};

/// Makes a reserve monster of the player's the active one.
class ChangeMonsterCommand final : public FightCommand<kernel::CombatMonsterVO*> {
public:
    void execute(kernel::CombatMonsterVO* monster) override;
};

}  // namespace net

#pragma once

#include "net/controller/combat/FightCommand.h"

// What the net module does around each turn that the round runner plays.

namespace net {

/// Records the action that the monster uses, and makes a voluntary swap take effect before the turn is resolved.
class TurnStartCommand final : public FightCommand<kernel::TurnActionResultVO*> {
public:
    void execute(kernel::TurnActionResultVO* turn) override;

private:
    void swapIn(kernel::CombatMonsterVO& incoming);
};

/// Writes the resolved turn into the combat log, and warns the combat screen when a side is out.
class AttackResponseReceivedCommand final : public FightCommand<kernel::TurnActionResultVO*> {
public:
    void execute(kernel::TurnActionResultVO* turn) override;
};

/// Keeps the running effects for the computer's choices.
class UpdateEffectsInModulesCommand final : public FightCommand<std::vector<Ref<kernel::CombatEffect>>> {
public:
    void execute(const std::vector<Ref<kernel::CombatEffect>>& effects) override { combat().setEffects(effects); }
};

/// Counts the round, ends a fight whose time is up, and decides who leads the next round.
class RoundCompleteCommand final : public FightCommand<> {
public:
    void execute() override;
};

}  // namespace net

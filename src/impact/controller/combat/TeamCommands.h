#pragma once

#include "impact/controller/combat/SessionCommand.h"

// The commands that keep the session's passive effects in step with the monsters in the arena.

namespace impact {

/// Prepares the session for a fight: cleans every monster, builds its passive effects, and queues those of the two
/// active monsters.
class SetCombatTeamsCommand final : public SessionCommand<kernel::CombatDataVO*> {
public:
    void execute(kernel::CombatDataVO* data) override;

private:
    void prepare(kernel::CombatMonsterVO& monster, const kernel::CombatDataVO& data, CombatSideE side);
    void createPassiveEffects(kernel::CombatMonsterVO& monster, kernel::CombatMonsterVO* opponent);
    void addInitialPassiveSkills(kernel::CombatMonsterVO& player, kernel::CombatMonsterVO& opponent);
};

/// Queues the passive effects of a monster that has just become active. The scene hears of the change afterwards,
/// and marks the team as validated.
class ResponseCombatDataCommand final : public SessionCommand<kernel::CombatDataVO*> {
public:
    void execute(kernel::CombatDataVO* data) override;
};

/// Drops the effects of a monster that leaves the arena.
class SetCombatMonsterInactiveCommand final : public SessionCommand<kernel::CombatMonsterVO*> {
public:
    void execute(kernel::CombatMonsterVO* monster) override;
};

/// Builds a monster's passive effects anew, without a target, for the next turn.
class AddPassiveEffectsCommand final : public SessionCommand<kernel::PassiveEffectsVO> {
public:
    void execute(const kernel::PassiveEffectsVO& request) override;
};

class RemovePassiveEffectsCommand final : public SessionCommand<kernel::CombatMonsterVO*> {
public:
    void execute(kernel::CombatMonsterVO* monster) override;
};

/// Asks for the combat data, whose arrival queues what a changed team brings.
class ApplyPhaseEffectsCommand final : public mvc::Command<> {
public:
    void execute() override;
};

}  // namespace impact

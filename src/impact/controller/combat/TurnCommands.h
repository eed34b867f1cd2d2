#pragma once

#include "impact/controller/combat/SessionCommand.h"

// What happens around the processing of a turn.

namespace impact {

/// Notes who starts the round.
class SortedTurnsCommand final : public SessionCommand<std::vector<Ref<kernel::TurnActionResultVO>>> {
public:
    void execute(const std::vector<Ref<kernel::TurnActionResultVO>>& turns) override;
};

/// Resets the monsters and has the turn processed, after the mini-game if the player's skill has one.
class TurnStartCommand final : public SessionCommand<kernel::TurnActionResultVO*> {
public:
    void execute(kernel::TurnActionResultVO* turn) override;
};

/// Hands the score to the monster and to the combat log, and has the waiting turn processed.
class MiniGameResultCommand final : public mvc::Command<kernel::MiniGameResultVO> {
public:
    void execute(const kernel::MiniGameResultVO& game) override;
};

class AttackResponseReceivedCommand final : public mvc::Command<kernel::TurnActionResultVO*> {
public:
    void execute(kernel::TurnActionResultVO* turn) override;
};

/// Counts the use of the turn's action.
class TurnOverCommand final : public mvc::Command<kernel::TurnActionResultVO*> {
public:
    void execute(kernel::TurnActionResultVO* turn) override;
};

}  // namespace impact

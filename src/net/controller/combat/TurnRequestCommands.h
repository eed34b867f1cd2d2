#pragma once

#include "net/controller/combat/FightCommand.h"

// The first half of a round: each side chooses, and the two turns are queued in playing order.

namespace net {

/// Hands the turn to the next side: the computer chooses for the opponent, and for the player's monster while it
/// cannot choose; otherwise the player is asked.
class RequestTurnCommand final : public FightCommand<> {
public:
    void execute() override;

private:
    void openRound();
    void sendTutorialTriggers();
    void chooseFor(kernel::CombatMonsterVO& monster, bool isUser);
};

/// Wraps a chosen action into a turn.
class RequestAttackCommand final : public FightCommand<kernel::TurnActionVO*> {
public:
    void execute(kernel::TurnActionVO* choice) override;
};

/// Names the turn's acting and target monster, and queues it.
class CompileAnimationTargetsCommand final : public FightCommand<kernel::TurnActionResultVO*> {
public:
    void execute(kernel::TurnActionResultVO* turn) override;
};

/// Turn requests are dropped while the scene is being built.
class SetPreloadPendingCommand final : public FightCommand<bool> {
public:
    void execute(bool pending) override { combat().setPreloadPending(pending); }
};

}  // namespace net

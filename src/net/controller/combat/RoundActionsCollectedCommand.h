#pragma once

#include "net/controller/combat/FightCommand.h"

namespace net {

/// Plays a collected round, turn by turn: each turn is resolved by the impact module and animated by the engine, and
/// when its animation is over the runner looks for knock-outs and takes the next. A forced swap ends this runner;
/// the swap starts a new one for the rest of the round.
///
/// The runner outlives its message through the callbacks that it registers, and those may come after the fight has
/// ended or been replaced: it then does nothing.
class RoundActionsCollectedCommand final : public FightCommand<> {
public:
    void execute() override;

private:
    /// Whether the fight that this runner plays is still the one in the arena.
    bool isOwnFight() const;
    /// And has not ended.
    bool fightGoesOn() const;
    void step();
    void finishPlayedTurn();
    /// Returns whether the step ends here.
    bool handleKnockOuts();
    void playTurn();
    void reselectConfused(kernel::TurnActionResultVO& turn, int side);
    void buildAnimationTree(kernel::TurnActionResultVO& turn, kernel::ActionVO& action);
    void onSwapShown(kernel::TurnActionResultVO* turn);
    void animationComplete(kernel::TurnActionResultVO* turn);
    void updateHealthBar(kernel::CombatMonsterVO* monster, double textStart, double now);
    void sendHealthChange(const kernel::HealthChangeVO& change);

    Weak<kernel::CombatDataVO> fight_;
    Ref<kernel::TurnActionResultVO> lastTurnInfo_;
};

}  // namespace net

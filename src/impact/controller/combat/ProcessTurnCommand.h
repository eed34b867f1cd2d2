#pragma once

#include "impact/controller/combat/SessionCommand.h"

namespace impact {

/// Resolves one turn: runs the queued effects and those of the turn's action, and answers with the turn. The order
/// of its steps fixes the order of the seeded draws, which the server replays.
class ProcessTurnCommand final : public SessionCommand<kernel::TurnActionResultVO*> {
public:
    void execute(kernel::TurnActionResultVO* turn) override;

private:
    /// The first pass runs what was queued before the turn, up to the phase "post". The full pass runs the rest and
    /// looks for knock-outs after every effect.
    enum class Pass { PRE_PHASE, FULL };

    void process();
    void runSteps();
    void handleUseSkill(bool asItem);
    kernel::CombatEffects useAction();
    void forfeitAction();
    std::string actionUid() const;

    void processEffects(Pass pass);
    bool concernsTurn(const kernel::CombatEffect& effect) const;
    /// Returns whether the effect caught the target.
    bool processEffect(kernel::CombatEffect& effect);
    void noteOutcome(const kernel::CombatEffect& effect);
    void processTriggerEffects();
    /// Returns whether a knock-out cancels the turn.
    bool checkAndHandleKnockedOut();

    Ref<kernel::TurnActionResultVO> turn_;
    Ref<kernel::CombatMonsterVO> actor_;
    Ref<kernel::CombatMonsterVO> target_;
};

}  // namespace impact

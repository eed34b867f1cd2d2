#pragma once

#include "kernel/IDestructible.h"
#include "kernel/vo/combat/TurnTrend.h"
#include "kernel/vo/fwd.h"

namespace libraries {
class AnimationTreeVO;
}

namespace kernel {

/// An action chosen for one turn.
class TurnActionVO final : public virtual Object {
public:
    TurnActionVO(ActionVO* chosen, CombatMonsterVO* performer, bool confused = false);

    Ref<ActionVO> action;
    /// For a swap, the monster that comes in. Weak, because a monster remembers its last turn action.
    Weak<CombatMonsterVO> performedBy;
    /// The action was picked at random because the monster is confused.
    bool confusedSelection;
};

/// One turn on its way through a round: chosen, resolved, then animated.
class TurnActionResultVO final : public virtual IDestructible {
public:
    explicit TurnActionResultVO(TurnActionVO* chosen = nullptr) : turnAction(chosen) {}
    void destructor() override;

    /// The chosen action, if there is one.
    ActionVO* action() const { return turnAction ? turnAction->action.get() : nullptr; }
    /// The acting monster.
    CombatMonsterVO* getSource() const { return sources.empty() ? nullptr : sources.front().get(); }
    /// The other team's active monster.
    CombatMonsterVO* getTarget() const { return destinations.empty() ? nullptr : destinations.front().get(); }

    /// One of the `TurnTrend` texts.
    const std::string& turnTrend() const { return turnTrend_; }
    /// Only ever raises the trend.
    void setTurnTrend(std::string_view trend);

    Ref<TurnActionVO> turnAction;
    std::vector<Ref<CombatMonsterVO>> sources;
    std::vector<Ref<CombatMonsterVO>> destinations;
    /// Null for a swap.
    Ref<libraries::AnimationTreeVO> animationTree;
    /// The mini-game's result, until the combat log has taken it.
    std::string data;

private:
    std::string turnTrend_{TurnTrend::DEFAULT};
};

}  // namespace kernel

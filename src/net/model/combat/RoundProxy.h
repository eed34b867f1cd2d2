#pragma once

#include <vector>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

/// Collects the turns of a round until both sides have chosen, puts them in playing order and hands them out one by
/// one. Swaps and knock-outs correct the turns that still wait. It lives as long as the client.
class RoundProxy final : public mvc::Proxy {
public:
    using Turns = std::vector<Ref<kernel::TurnActionResultVO>>;

    /// The number of turns that completes a round.
    static constexpr std::size_t TURNS_NEEDED = 2;

    bool hasTurnActions() const { return !turns_.empty(); }
    /// Queues the turn. A complete round is sorted and announced; otherwise the next turn is asked for.
    void addTurnAction(kernel::TurnActionResultVO& turn);
    /// Takes the next turn out of the queue; null when none is left.
    Ref<kernel::TurnActionResultVO> getNextTurn();
    const Turns& turns() const { return turns_; }
    void removeTurns() { turns_.clear(); }

    /// After a swap: waiting turns that involve one of the team's reserve monsters involve its active one instead.
    void updateActiveInTeam(const kernel::CombatMonsterTeamVO& team);
    /// Drops the waiting turns of the monster, whose picks no longer stand.
    void removeTurnsFor(const kernel::CombatMonsterVO& source);
    /// The source's waiting turns against `oldTarget` go against `newTarget`.
    void bendTurns(const kernel::CombatMonsterVO* source, const kernel::CombatMonsterVO* oldTarget,
                   kernel::CombatMonsterVO* newTarget);

    /// The rounds that the current fight has started.
    int roundCounter = 0;

protected:
    void onRemove() override;

private:
    void sortTurns();

    Turns turns_;
};

}  // namespace net

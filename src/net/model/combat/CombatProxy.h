#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

/// What the computer chose for a monster, and why, in words for the battle log.
struct ActionSelection {
    static constexpr auto FROZEN = "is frozen";
    static constexpr auto DISABLED = "is disabled";
    static constexpr auto CONFUSED = "is confused";
    static constexpr auto NO_ACTIONS = "has no actions";
    static constexpr auto ONLY_ACTION = "took only action left";

    Ref<kernel::ActionVO> action;
    std::string reason;
};

/// The net module's model of one fight: its data, whether each side can still fight, the per-round resets, the
/// countdown of a fight against another player, and the choice of action for every monster that the player does not
/// steer.
class CombatProxy final : public mvc::Proxy {
public:
    using Effects = std::vector<Ref<kernel::CombatEffect>>;

    /// Who leads a round: `roundStartBy`.
    static constexpr int PLAYER_LEADS = -1;
    static constexpr int NOBODY_LEADS = 0;
    static constexpr int OPPONENT_LEADS = 1;

    explicit CombatProxy(kernel::CombatDataVO& data) : data_(&data) {}

    kernel::CombatDataVO& data() const { return *data_; }
    /// Publishes the fight once both teams are there.
    void updateCombatData() const;
    /// A rematch: takes the new fight in place of the old one and forgets the old one's state.
    void replay(kernel::CombatDataVO& data);

    /// Whether either side is out of monsters; notes it in `combatOverSuggested`.
    bool combatIsOver();
    bool playerCanFight() const;
    bool opponentCanFight() const;
    bool isPlayerActiveAlive() const;
    bool isOpponentActiveAlive() const;
    bool hasOwnerAliveInTeam() const;
    bool hasOpponentAliveInTeam() const;
    static bool teamHasAliveInRest(const kernel::CombatMonsterTeamVO* team);
    kernel::CombatMonsterTeamVO* getTeamOfMonster(const kernel::CombatMonsterVO& monster) const;

    /// Cleans every monster for the start of a fight.
    void resetAll();
    /// The running effects as the impact module last announced them; none before its first announcement.
    const std::optional<Effects>& effects() const { return effects_; }
    void setEffects(Effects effects) { effects_ = std::move(effects); }
    /// Prepares every monster for the round of that number.
    void nextRound(int round);

    /// Starts the time limit of a fight against another player, if it has one.
    void startCountDown();
    bool pvpTimesUp() const { return pvpTimesUp_; }

    static bool canMakeSelection(const kernel::CombatMonsterVO& monster);
    /// Chooses by the actions' own ratings. It draws nothing from the seeded generator.
    ActionSelection makeSelection(kernel::CombatMonsterVO& monster, bool isUser);

    /// True while the scene is being built, or while an active monster has no health points yet.
    bool preloadPending() const;
    void setPreloadPending(bool pending) { preloadPending_ = pending; }

    /// Closes a round: "ROUND_COMPLETE", then "REQUEST_TURN", then "COMBAT_READY".
    void endRound() const;

    bool combatStartUpDone = false;
    /// The fight has been ended; only the first end counts.
    bool combatOverTriggered = false;
    bool combatOverSuggested = false;
    int roundStartBy = NOBODY_LEADS;

protected:
    void onRemove() override;

private:
    void stopCountDown();
    void onCountDownComplete();

    Ref<kernel::CombatDataVO> data_;
    std::optional<Effects> effects_;
    Ref<kernel::TimerVO> countDown_;
    bool preloadPending_ = false;
    bool pvpTimesUp_ = false;
};

}  // namespace net

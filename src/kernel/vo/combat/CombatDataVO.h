#pragma once

#include "kernel/IDestructible.h"
#include "kernel/vo/fwd.h"

namespace kernel {

using CombatMonsters = std::vector<Ref<CombatMonsterVO>>;

/// One side's team in a fight.
class CombatMonsterTeamVO final : public virtual Object {
public:
    /// The monster in the arena.
    CombatMonsterVO* active() const { return active_; }
    /// Moves the `onScreen` mark too.
    void setActive(CombatMonsterVO* monster);
    /// Exchanges a reserve monster with the active one, which takes its place in the reserve, and marks the team as
    /// changed.
    void swapIn(CombatMonsterVO& monster);

    /// The active monster, if there is one, and then the reserve.
    CombatMonsters members() const;
    CombatMonsterVO* findTeamMemberByID(const std::string& id) const;

    /// The reserve, in team order. Dead and caught monsters stay in it.
    CombatMonsters rest;
    /// False while a change of the line-up waits to be taken over; the scene sets it back.
    bool teamValidated = true;
    std::string name;

private:
    Ref<CombatMonsterVO> active_;
};

/// One fight. The teams are added once their monsters have been loaded.
class CombatDataVO final : public virtual IDestructible {
public:
    static constexpr int NO_TIME_LIMIT = -1;

    explicit CombatDataVO(CombatLocationVO* place, PvpOpponentVO* pvp = nullptr, int duration = NO_TIME_LIMIT,
                          bool asTutorial = false);
    /// Drops the location and the teams, and destroys the other player's record.
    void destructor() override;

    /// The other player; null in a fight against wild monsters.
    PvpOpponentVO* pvp() const { return pvp_; }
    /// The time limit in seconds.
    int duration() const { return duration_; }
    bool tutorialFight() const { return tutorialFight_; }

    /// Null while that team is missing.
    CombatMonsterVO* playerActive() const { return playerTeam ? playerTeam->active() : nullptr; }
    CombatMonsterVO* opponentActive() const { return opponentTeam ? opponentTeam->active() : nullptr; }

    Ref<CombatLocationVO> location;
    Ref<CombatMonsterTeamVO> playerTeam;
    Ref<CombatMonsterTeamVO> opponentTeam;
    /// The number of completed rounds.
    int roundIndex = 0;

private:
    Ref<PvpOpponentVO> pvp_;
    int duration_;
    bool tutorialFight_;
};

}  // namespace kernel

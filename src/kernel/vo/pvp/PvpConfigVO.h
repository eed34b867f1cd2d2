#pragma once

#include "kernel/enums/PlayerEnums.h"
#include "platform/core/core.h"
#include "platform/runtime/Xml.h"

namespace kernel {

class BalanceVO;
class PersonVO;
class RewardVO;

/// The rules of fights between players: when they open, how opponents are skipped, and the leagues by rating.
class PvpConfigVO final : public virtual Object {
public:
    explicit PvpConfigVO(runtime::Xml raw) : raw_(std::move(raw)) {}

    const runtime::Xml& raw() const { return raw_; }

    bool isEnabled(const PersonVO& person) const;
    /// The player level from which PvP is open.
    int neededStars() const { return raw_.intAttribute("enabled"); }
    int fightDuration() const { return raw_.intAttribute("fightDuration"); }
    CurrencyE lootCurrency() const { return CurrencyE::configToEnum(raw_.attribute("lootCurrency")); }
    /// The seconds that an offer stays.
    int opponentWatchDuration() const { return raw_.child("opponents").intAttribute("watchDuration"); }

    /// Starts counting the skipped opponents afresh.
    void enterPvp() { skipped_ = 0; }
    bool hasNextOpponent() const;
    /// Null when the next skip has no price.
    Ref<BalanceVO> nextOpponentPrice() const;
    void nextOpponent() { ++skipped_; }

    std::string getLeagueId(const PersonVO& person) const;
    /// What a win brings in the person's league, or null.
    Ref<RewardVO> getCombatReward(const PersonVO& person) const;
    /// -1 when there are no leagues.
    int getPointsToNext(const PersonVO& person) const;
    /// Empty when there is none.
    std::string getNextLeagueId(const PersonVO& person) const;

private:
    runtime::Xml leagueOf(std::int64_t rating) const;

    runtime::Xml raw_;
    int skipped_ = 0;
};

}  // namespace kernel

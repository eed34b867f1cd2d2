/*
 * Answers questions about fights between players by reading the raw configuration anew on each
 * call; the only state that changes is the count of skipped opponents. The league queries share
 * one lookup by rating, which comes back empty only when no league is configured.
 */
#include "kernel/vo/pvp/PvpConfigVO.h"

#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/user/PersonVO.h"

namespace kernel {
namespace {

constexpr auto FALLBACK_LEAGUE = "Wood";

int minRating(const runtime::Xml& league) {
    return league.child("rankings").intAttribute("min");
}

int maxRating(const runtime::Xml& league) {
    return league.child("rankings").intAttribute("max");
}

}  // namespace

bool PvpConfigVO::isEnabled(const PersonVO& person) const {
    // Compares by value even if the two types differ in sign, so a negative threshold does not
    // turn into a huge one.
    return std::cmp_less_equal(neededStars(), person.level());
}

bool PvpConfigVO::hasNextOpponent() const {
    const int maxSkippable = raw_.child("opponents").intAttribute("maxSkippable");
    // A negative limit means no limit. With 3, the answer turns false after the third skip.
    return maxSkippable < 0 || skipped_ < maxSkippable;
}

Ref<BalanceVO> PvpConfigVO::nextOpponentPrice() const {
    // Prices are listed by the number of the coming skip: after two skips the entry with amount
    // "3" applies.
    const auto entry = raw_.child("opponents").childWith("amount", std::to_string(skipped_ + 1));
    if (!entry) return nullptr;
    return BalanceUtils::convertPriceConfig(entry.child("price"));
}

std::string PvpConfigVO::getLeagueId(const PersonVO& person) const {
    const auto league = leagueOf(person.rating());
    return league ? league.attribute("id") : FALLBACK_LEAGUE;
}

Ref<RewardVO> PvpConfigVO::getCombatReward(const PersonVO& person) const {
    const auto reward = leagueOf(person.rating()).child("rewards").childWith("id", "win");
    if (!reward) return nullptr;
    return make<RewardVO>(reward.intAttribute("amount"), reward.attribute("type"), reward.attribute("subtype"));
}

int PvpConfigVO::getPointsToNext(const PersonVO& person) const {
    const auto league = leagueOf(person.rating());
    // Counts to the first rating above the league: a maximum of 1499 and a rating of 1450 give 50.
    // Adding 1.0 computes in floating point, so the largest int as maximum does not overflow.
    return league ? numbers::toInt32(1.0 + maxRating(league) - person.rating()) : -1;
}

std::string PvpConfigVO::getNextLeagueId(const PersonVO& person) const {
    const auto league = leagueOf(person.rating());
    // A league that reaches up to the largest int has none above it, and returning here keeps the
    // + 1 below from overflowing.
    if (!league || maxRating(league) == std::numeric_limits<int>::max()) return {};
    const std::string next = leagueOf(maxRating(league) + 1).attribute("id");
    // Above the highest league the lookup returns that league again, so an equal id means that
    // there is no next one.
    return next == league.attribute("id") ? std::string() : next;
}

runtime::Xml PvpConfigVO::leagueOf(std::int64_t rating) const {
    runtime::Xml lowest;
    runtime::Xml highest;
    for (const auto& league : raw_.child("leagues").children("league")) {
        // Both bounds belong to the league, and the first match in configuration order wins.
        if (minRating(league) <= rating && rating <= maxRating(league)) return league;
        if (!lowest || minRating(league) < minRating(lowest)) lowest = league;
        if (!highest || maxRating(league) > maxRating(highest)) highest = league;
    }
    return rating > maxRating(highest) ? highest : lowest;
}

}  // namespace kernel

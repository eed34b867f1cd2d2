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
    return neededStars() <= person.level();
}

Ref<BalanceVO> PvpConfigVO::nextOpponentPrice() const {
    const auto entry = raw_.child("opponents").childWith("amount", std::to_string(skipped_ + 1));
    if (!entry) return nullptr;
    return BalanceUtils::convertPriceConfig(entry.child("price"));
}

std::string PvpConfigVO::getLeagueId(const PersonVO& person) const {
    const auto league = leagueOf(person.rating());
    return league ? league.attribute("id") : FALLBACK_LEAGUE;
}

runtime::Xml PvpConfigVO::leagueOf(int rating) const {
    runtime::Xml lowest;
    runtime::Xml highest;
    for (const auto& league : raw_.child("leagues").children("league")) {
        if (minRating(league) <= rating && rating <= maxRating(league)) return league;
        if (!lowest || minRating(league) < minRating(lowest)) lowest = league;
        if (!highest || maxRating(league) > maxRating(highest)) highest = league;
    }
    return rating > maxRating(highest) ? highest : lowest;
}

}  // namespace kernel

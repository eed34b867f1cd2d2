/*
 * Turns a table of levels into training limits and upgrade prices. The constructor fills levels_,
 * and both queries go through detailsFor, which picks the row for the monster's level.
 */
#include "kernel/vo/monster/MonsterLevelingVO.h"

#include <cmath>
#include <utility>

#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {

MonsterLevelingVO::MonsterLevelingVO(const runtime::Xml& table) {
    for (const auto& level : table.children()) {
        const auto price = level.child("price");
        levels_[level.intAttribute("id")] = {level.intAttribute("tpBase"),
                                             CurrencyE::configToEnum(price.attribute("currency")),
                                             price.intAttribute("amount")};
    }
}

int MonsterLevelingVO::maxTrainingPoints(const MonsterVO& monster) const {
    return detailsFor(monster).tpBase;
}

Ref<BalanceVO> MonsterLevelingVO::upgradeCosts(const MonsterVO& monster) const {
    const LevelDetails details = detailsFor(monster);
    // The fraction is dropped: a price of 25 with a modifier of 1.5 costs 37.
    const double amount = std::floor(details.commonPrice * monster.rarity().modifier());
    return make<BalanceVO>(details.currency, numbers::toInt32(amount));
}

MonsterLevelingVO::LevelDetails MonsterLevelingVO::detailsFor(const MonsterVO& monster) const {
    // Without rows there is no last level to fall back on, and lower_bound would find nothing to
    // dereference.
    if (levels_.empty()) return {};
    // The level as the player reads it: past the table's last, however large, it asks what the last one asks.
    const int level =
        std::cmp_less(monster.shownLevel(), maxLevel()) ? static_cast<int>(monster.shownLevel()) : maxLevel();
    // A gap takes the next higher row: with rows 1, 5 and 10, level 3 reads row 5.
    return levels_.lower_bound(level)->second;
}

}  // namespace kernel

/*
 * Works out the chance that a catch item succeeds on a monster, and carries out the attempt.
 * `calculateChance` takes a base from the item table, by ownership and rarity, and scales it by
 * level, health and debuffs. `run` compares the result with one seeded draw, keeps the outcome in
 * the action for later reading and reports it to the analysis hook. A preview uses the same
 * calculation but stops before the log lines and the beginners' bonus.
 */
#include "kernel/combatEffects/effectActions/CatchEffectAction.h"

#include "kernel/analysis/Dudiz.h"
#include "kernel/combat/Seed.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

using numbers::toText;

/// Common, uncommon, rare, legendary, special, epic.
using ByRarity = std::array<double, 6>;

// Both rows are indexed by the rarity's value, so their columns must keep the order given above.
struct CatchItem {
    std::string_view id;
    ByRarity unowned;
    ByRarity owned;
};

// The tutorial item works only on an unowned monster of the first rarity. Even at level 30, full
// health and no debuffs, 999 / 2 * 0.1 is 49.95, far above 1.
constexpr CatchItem CATCH_ITEMS[] = {
    {"Convert_Small", {0.55, 0.45, 0.3, 0.08, 0.08, 0.15}, {0.8, 0.7, 0.55, 0.33, 0.33, 0.4}},
    {"Convert_Medium", {0.83, 0.68, 0.45, 0.11, 0.11, 0.23}, {1.2, 1.05, 0.83, 0.49, 0.49, 0.6}},
    {"Convert_Large", {1.1, 0.9, 0.6, 0.15, 0.15, 0.3}, {1.6, 1.4, 1.1, 0.65, 0.65, 0.8}},
    {"Convert_Tutorial", {999, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
};

constexpr double HEALTH_STEP = 0.25;
constexpr double HURT = 0.5;
constexpr double WEAK = 0.25;
constexpr double EXHAUSTED = 0.1;
constexpr double BONUS_PER_DEBUFF = 0.05;
// Reached with five debuffs; further ones add nothing.
constexpr double MAX_DEBUFF_BONUS = 0.25;
constexpr double BONUS = 0.1;
constexpr double LEVEL_WITHOUT_BONUS = 30;
constexpr int LOWEST_THRESHOLD_LEVEL = 5;
constexpr double THRESHOLD_DIVISOR = 10;
constexpr double WIDE_MISS = 0.5;
constexpr double CLEAR_MISS = 0.2;

/// Null for an item that catches nothing.
const ByRarity* baseChances(std::string_view itemId, const CombatMonsterVO& target) {
    for (const auto& item : CATCH_ITEMS) {
        if (item.id == itemId) return target.alreadyOwned ? &item.owned : &item.unowned;
    }
    return nullptr;
}

/// Rises by one step over each of four ever shorter stretches, from 0 at full health to 1 at none.
double healthModifier(double share) {
    // The stretches meet at their bounds, so the result never jumps: 1 gives 0, 0.75 gives 0.125,
    // 0.5 gives 0.25, 0.25 gives 0.5, 0.1 gives 0.75 and 0 gives 1.
    if (share > HURT) return HEALTH_STEP * (1 - (share - HURT) * (1 / HURT));
    if (share > WEAK) return HEALTH_STEP + HEALTH_STEP * (HURT - share) * (1 / (HURT - WEAK));
    if (share > EXHAUSTED) return 2 * HEALTH_STEP + HEALTH_STEP * (WEAK - share) * (1 / (WEAK - EXHAUSTED));
    return 3 * HEALTH_STEP + HEALTH_STEP * (1 - share * (1 / EXHAUSTED));
}

// The margin is the draw minus the chance. A draw of 0.9 against a chance of 0.3 misses by 0.6 and
// is graded 100; a margin of 0.3 is graded 50, and one of 0.1 is graded 20.
CombatInfoTypeE gradeOfMiss(double margin) {
    if (margin >= WIDE_MISS) return CombatInfoTypeE::CONVERT_MISSED_100;
    return margin >= CLEAR_MISS ? CombatInfoTypeE::CONVERT_MISSED_50 : CombatInfoTypeE::CONVERT_MISSED_20;
}

}  // namespace

bool CatchEffectAction::run(const EffectContext& context, ICombatSession&) {
    const CombatMonsterVO& target = context.target();
    const std::string itemId = context.effect().effectId();
    const double chance = calculateChance(itemId, target, false);
    battleLines::technical(BattleLog::NEUTRAL, "health points: " + target.wholeHealthText());
    battleLines::figure(BattleLog::NEUTRAL, "catch chance: ", chance);

    // Drawn whatever the chance is, so that an attempt always takes exactly one number from the
    // seeded sequence.
    const double draw = Seed::instance().random();
    isCaught_ = chance >= draw;
    // Not cleared by a success, so read it only when `isCaught` is false.
    if (!isCaught_) convertMissed_ = gradeOfMiss(draw - chance);

    Dudiz::hook().commit(Dudiz::MonsterConvert{.monsterSku = target.monster->sku(),
                                               .monsterLevel = target.level(),
                                               .itemId = itemId,
                                               .itemsLeft = context.effect().avo().availableCount(),
                                               .chance = chance,
                                               .success = isCaught_});
    // A missed catch also counts as work done; the outcome is told by `isCaught`.
    return true;
}

double CatchEffectAction::calculateChance(const std::string& itemId, const CombatMonsterVO& target,
                                          bool external) const {
    const ByRarity* chances = baseChances(itemId, target);
    const auto rarity = static_cast<std::size_t>(target.monster->rarity().value());
    // A negative rarity turns into a huge unsigned number in the cast, so this one comparison
    // rejects it too.
    if (!chances || rarity >= chances->size()) return 0;

    const double base = (*chances)[rarity];
    // Falls from almost 2 at level 1 to 1 at level 30 and stays there. With the halving below, the
    // base is about the most a low level can reach.
    const double byLevel = numbers::max(1, 2 - target.level() / LEVEL_WITHOUT_BONUS);
    const double byHealth = healthModifier(external ? target.lastHp() / target.lastMaxHp()
                                                    : target.getCurrentHPasInt() / target.getMaxHealth());
    const unsigned debuffs = external ? target.getLastDebuffCount() : target.getDebuffCount();
    const double byDebuffs = numbers::min(MAX_DEBUFF_BONUS, BONUS_PER_DEBUFF * debuffs);
    // For a base of 0.55, level 15, half health and two debuffs: 0.275 * 1.5 * (0.25 + 0.1 + 0.1)
    // is about 0.186.
    const double chance = base / 2 * byLevel * numbers::min(1, byHealth + byDebuffs + BONUS);
    if (external) return chance;

    battleLines::figure(BattleLog::NEUTRAL, "debuff count: ", debuffs);
    battleLines::technical(
        BattleLog::NEUTRAL,
        fmt::format("calculate catch chance: {} / 2 * {} * Math.min(1, {} + {} + {}) = {}", toText(base),
                    toText(byLevel), toText(byHealth), toText(byDebuffs), toText(BONUS), toText(chance)));
    return favourBeginners(chance);
}

/// Below level 10, a good chance becomes a certainty.
double CatchEffectAction::favourBeginners(double chance) const {
    // Levels up to 5 share the threshold 0.5. At level 8 it is 0.8, so 0.85 becomes 1 while 0.75
    // stays. From level 10 on, only chances that are already above 1 are changed.
    const double threshold = std::max(userLevel, LOWEST_THRESHOLD_LEVEL) / THRESHOLD_DIVISOR;
    battleLines::technical(BattleLog::NEUTRAL,
                           fmt::format("calculate threashold: Math.max({}, {}) / {} = {}", userLevel,
                                       LOWEST_THRESHOLD_LEVEL, toText(THRESHOLD_DIVISOR), toText(threshold)));
    return chance > threshold ? 1 : chance;
}

bool CatchEffectAction::isApplicable(const std::string& itemId, const CombatMonsterVO& target) const {
    // The target merely selects the row, so the answer depends on the item alone, even where the
    // chance is 0.
    return baseChances(itemId, target);
}

}  // namespace kernel

/*
 * Answers the yes-or-no questions that decide whether an effect may apply, from the monsters in
 * the combat context. An effect can ask its condition several times in one application, so two of
 * the classes remember something between calls: the chance its draw, the element comparison its
 * last logged line. Conditions on the opponent are false when the turn has no target.
 */
#include "kernel/combatEffects/conditions/Conditions.h"

#include "kernel/combat/BattleLog.h"
#include "kernel/combat/Seed.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

bool areContrary(ElementE first, ElementE second) {
    const auto arePair = [&](ElementE one, ElementE other) {
        return (first == one && second == other) || (first == other && second == one);
    };
    return arePair(ElementE::FIRE, ElementE::WATER) || arePair(ElementE::AIR, ElementE::EARTH);
}

}  // namespace

// The two enumerations number air and water differently, so only their texts can be compared.
bool Condition::namesElement(std::optional<ElementE> element) const {
    return subType_ && element && ConditionSubTypeE::enumToConfig(*subType_) == ElementE::enumToConfig(*element);
}

bool ChanceCondition::evaluate(const CombatContext&) {
    // The first evaluation draws and later ones reuse the result, so repeated questions agree and
    // cost the seed one step. Effects that share this object share the draw as well.
    if (!draw_) draw_ = Seed::instance().random();
    // The bound is inclusive: with a chance of 0.25, a draw of 0.25 passes and 0.25001 fails. A
    // negative draw passes for any chance from 0 upwards.
    return *draw_ <= getDefault("chance");
}

bool LevelInRangeCondition::evaluate(const CombatContext& context) {
    const int level = context.target().level();
    // Both bounds are inclusive, and an absent one leaves its side open. With low 5 and high 10,
    // levels 5 and 10 pass and 11 fails.
    if (hasDefault("low") && level < getDefault("low")) return false;
    return !hasDefault("high") || level <= getDefault("high");
}

bool ValueInRangeCondition::evaluate(const CombatContext& context) {
    const double share = context.target().healthShare();
    // Both limits are inclusive here too, but an absent one reads as 0 and does not leave its side
    // open.
    return !(share > getDefault("hpPercentBelow") || share < getDefault("hpPercentAbove"));
}

bool OwnHasElementCondition::evaluate(const CombatContext& context) {
    return namesElement(context.source().element());
}

bool OwnSkillHasElementCondition::evaluate(const CombatContext& context) {
    return namesElement(context.source().usedElement());
}

bool OpponentSkillHasElementCondition::evaluate(const CombatContext& context) {
    const CombatMonsterVO* opponent = context.getTurnTargetMonsterStatus();
    return opponent && namesElement(opponent->usedElement());
}

bool OpponentHasElementCondition::evaluate(const CombatContext& context) {
    const CombatMonsterVO* opponent = context.getTurnTargetMonsterStatus();
    if (!opponent || !relates(context.source().element(), opponent->element())) return false;

    const std::string line =
        battleLines::textOf("hasTheSameElement", {opponent->monster->title(), context.source().monster->title()});
    // The line is logged only when it differs from the previous one, which keeps repeated
    // evaluations from filling the player's log.
    if (std::exchange(lastLine_, line) != line) BattleLog::instance().addToLog(line, BattleLog::NEUTRAL);
    return true;
}

bool OpponentHasElementCondition::relates(ElementE own, ElementE opposing) const {
    // SAME and CONTRARY compare the two monsters. Any other subtype is taken as an element's name
    // and matched against the opponent alone.
    if (getConditionSubType() == ConditionSubTypeE::SAME) return own == opposing;
    if (getConditionSubType() == ConditionSubTypeE::CONTRARY) return areContrary(own, opposing);
    return namesElement(opposing);
}

bool TargetStatusCondition::evaluate(const CombatContext& context) {
    const CombatMonsterVO* target = context.getTurnTargetMonsterStatus();
    if (!target) return false;
    if (getConditionSubType() == ConditionSubTypeE::DISABLED) return target->isDisabled();
    if (getConditionSubType() == ConditionSubTypeE::FREEZED) return target->isFrozen();
    // A subtype other than these three, or none at all, gives false.
    return getConditionSubType() == ConditionSubTypeE::CONFUSED && target->isConfused();
}

}  // namespace kernel

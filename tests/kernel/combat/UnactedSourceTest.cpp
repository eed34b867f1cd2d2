/*
 * Runs damage and healing formulas for a monster whose last used skill is absent or has no source.
 * The fixture builds two monsters with 80 health points and an action whose source supplies the
 * effect's title. Each test wraps a formula in an effect, calls it with that effect's context and
 * compares the result with the target's health. The damage test also reads the battle log and the
 * number of random draws.
 */
#include <gtest/gtest.h>

#include "kernel/combat/BattleLog.h"
#include "kernel/combat/Seed.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/formulas/DamageFormulas.h"
#include "kernel/combatEffects/formulas/HealingFormulas.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "support/kernel/KernelFixture.h"

using namespace kernel;

namespace {

/// A monster that hits or heals through an effect of its own before it has chosen any skill, as a passive effect or
/// a revival can.
class UnactedSourceTest : public support::KernelFixture {
protected:
    UnactedSourceTest() {
        addTexts("battlelog",
                 "actionDealsDamage={1} deals {2} damage.\nhealsOther={0} is healed by {1}.\n"
                 "healsSelf={0} heals by {1}.\ndodges={0} dodges.\ndealsCritical={0} hits hard.");
        addTexts("effects", "title_sting=Sting");
        // Both monsters get the same values. The modifiers are set after clean(true), and the
        // second test repeats that order when it resets the target.
        for (CombatMonsterVO* monster : {&*source, &*target}) {
            monster->monster->defaultMAXHP = 80;
            monster->monster->setHP(80);
            monster->clean(true);
            monster->updateModifierValue(ModifiersE::HEALTH, 10);  // 3 * 10 + 50 = 80 health points
            monster->updateModifierValue(ModifiersE::HEALING, 0.25);
        }
        // The bundle and resource id lead to the text "title_sting", which is how "Sting" gets
        // into the battle log.
        avo->source = make<ActionAndEffectSourceVO>(
            ActionAndEffectSourceVO::Fields{.id = "sting", .bundleName = "effects", .resourceId = "sting"});
        BattleLog::instance().clean();
    }

    // Builds an effect from source to target around the given formula. The formula is shared, so a
    // test may call it through its own reference or through the effect.
    Ref<CombatEffect> effectWith(Ref<Formula> formula) {
        EffectDefinition definition{.id = "sting"};
        definition.formula = std::move(formula);
        return make<CombatEffect>("sting|a|b", std::move(definition), *avo, *source, &*target);
    }

    // The records are declared before the combat monsters because members are initialised in that
    // order and each combat monster is constructed from its record.
    Ref<MonsterVO> sourceRecord = make<MonsterVO>("a", "a", OwnershipE::USER);
    Ref<MonsterVO> targetRecord = make<MonsterVO>("b", "b", OwnershipE::OTHER);
    Ref<CombatMonsterVO> source = make<CombatMonsterVO>(*sourceRecord);
    Ref<CombatMonsterVO> target = make<CombatMonsterVO>(*targetRecord);
    Ref<ActionVO> avo = make<ActionVO>();
};

TEST_F(UnactedSourceTest, AHitWithoutAUsedSkillDealsNoSkillDamageButDrawsAndNamesTheEffect) {
    // The plain case has to run first, since the skipped turn stays in usedSkill once it is set.
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "after a skip" : "before acting");
        // A skip leaves an action without a source as the monster's last one.
        if (swapped) source->usedSkill = make<TurnActionVO>(&*make<ActionVO>(CombatActionTypeE::SKIP), &*source);
        BattleLog::instance().clean();
        // Counting from here makes the check independent of draws made earlier, including those of
        // the first pass.
        const auto draws = Seed::instance().iterator();
        const auto formula = make<DamagePointsFormula>();
        const auto effect = effectWith(formula);

        EXPECT_EQ(formula->calculateAndUpdateEffectContext(effect->getEffectContext()), 0);
        EXPECT_EQ(target->getCurrentHP(), 80);
        EXPECT_EQ(Seed::instance().iterator() - draws, 2u) << "crit and dodge are drawn all the same";
        EXPECT_NE(BattleLog::instance().wholeText().find("Sting deals 0 damage."), std::string::npos)
            << BattleLog::instance().wholeText();
    }
}

TEST_F(UnactedSourceTest, AHealthBasedHealWithoutAUsedSkillHealsInFull) {
    // clean(true) takes the current health over from the record, so the target starts at 0 and has
    // room for the whole heal below its maximum of 80. HEALTH is then set again to restore that
    // maximum.
    targetRecord->setHP(0);
    target->clean(true);
    target->updateModifierValue(ModifiersE::HEALTH, 10);
    const auto effect = effectWith(make<HealingHealthbasedFormula>());
    // 100 / 100 * 1 + 0 of the healer's 80 points, times its healing of 0.25.
    EXPECT_EQ(effect->getFormula()->calculateAndUpdateEffectContext(effect->getEffectContext()), 20);
    EXPECT_EQ(target->getCurrentHP(), 20);
}

}  // namespace

/*
 * Checks the rules that decide whether a monster's skills, items and masteries may be equipped,
 * taken off or edited. Each test hangs its value objects on the fixture's one monster, changes
 * their state and asks the static rule functions again. The answers depend on the whole monster:
 * its equipped count, its level and whether a change is in progress.
 */
#include "gui/utils/MonsterEquipmentListUtils.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "support/kernel/KernelFixture.h"

namespace gui {
namespace {

using Rules = MonsterEquipmentListUtils;

class EquipmentRulesTest : public support::KernelFixture {
protected:
    // The map entry shares the skill with the returned reference, so a later setEquipped() on it
    // is what the rules see.
    kernel::MonsterSkillVO& addSkill(const std::string& sku, bool equipped) {
        auto skill = make<kernel::MonsterSkillVO>(sku, monster.get());
        skill->setEquipped(equipped);
        skill->configured = true;
        monster->skills().set(sku, skill);
        return *skill;
    }

    Ref<kernel::MonsterVO> monster = make<kernel::MonsterVO>("m1", "Cindercub");
};

TEST_F(EquipmentRulesTest, FourSkillSlotsAndAtLeastOneSkillEquipped) {
    auto& first = addSkill("s1", true);
    auto& spare = addSkill("s2", false);
    EXPECT_FALSE(Rules::canUnequipSkill(first)) << "the last equipped skill stays";
    EXPECT_TRUE(Rules::canEquipMoreSkills(spare));

    addSkill("s3", true);
    addSkill("s4", true);
    addSkill("s5", true);
    // Equipped are s1, s3, s4 and s5; the spare s2 takes no slot but still counts among the five
    // of getSkillMap().
    EXPECT_EQ(Rules::getEquippedSize(spare), 4);
    EXPECT_FALSE(Rules::canEquipMoreSkills(spare));
    EXPECT_TRUE(Rules::canUnequipSkill(first));
    EXPECT_EQ(Rules::getSkillMap(*monster, nullptr).size(), 5U);
}

TEST_F(EquipmentRulesTest, NothingChangesWhileAChangeIsOnItsWay) {
    auto& skill = addSkill("s1", true);
    addSkill("s2", true);
    auto item = make<kernel::MonsterItemVO>("i1", monster.get());
    monster->setEquipInProgress(true);
    EXPECT_FALSE(Rules::canUnequipSkill(skill));
    EXPECT_FALSE(Rules::canEquipMoreSkills(skill));
    EXPECT_FALSE(Rules::isSkillEditable(skill));
    // Two skills are equipped, yet the size reads 0 while the change is in progress.
    EXPECT_EQ(Rules::getEquippedSize(skill), 0);
    EXPECT_FALSE(Rules::canEquipMoreItems(*item));
    EXPECT_FALSE(Rules::canUnequipItem(*item));
}

TEST_F(EquipmentRulesTest, ASkillOpensItsEditorOnceAMasteryIsWithinReach) {
    auto& skill = addSkill("s1", true);
    EXPECT_FALSE(Rules::isSkillEditable(skill)) << "no masteries";
    auto mastery = make<kernel::MonsterMasteryVO>("m", &skill, monster.get());
    skill.masteries.set("m", mastery);
    skill.setMinLevel(1);
    mastery->setMinLevel(3);
    // The level is read back instead of repeating the 3, so both sides of the limit follow
    // minLevel().
    const int reach = mastery->minLevel();
    monster->setLevel(reach - 1);
    EXPECT_FALSE(Rules::isSkillEditable(skill));
    monster->setLevel(reach);
    EXPECT_TRUE(Rules::isSkillEditable(skill));
    EXPECT_TRUE(Rules::canEquipMoreMasteries(*mastery));
    skill.setEquipped(false);
    EXPECT_FALSE(Rules::canEquipMoreMasteries(*mastery));
    EXPECT_TRUE(Rules::canUnequipMastery(*mastery));
    EXPECT_EQ(Rules::getMasteryMap(*monster, &skill).size(), 1U);
}

}  // namespace
}  // namespace gui

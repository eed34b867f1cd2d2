#include <cmath>

#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using MonsterRecordTest = support::KernelFixture;

Ref<MonsterAttributeVO> attribute(const char* kind, double base, double perLevel) {
    auto made = make<MonsterAttributeVO>(kind);
    made->monsterBase = base;
    made->monsterAddPerLevel = perLevel;
    return made;
}

// The copy stands for the same monster at another level, and leaves the record that a fight uses as it was.
TEST_F(MonsterRecordTest, ACopyAtAnotherLevelShowsThatLevelAndLeavesTheRecordAlone) {
    auto record = make<MonsterVO>("Shellsurge", "Shellsurge", OwnershipE::FREE);
    record->setSide(UserSideE::EVOLUTION);
    record->setEL(ElementE::WATER);
    record->setHealthAttribute(attribute(MonsterAttributeVO::HEALTH, 50, 10));
    record->setDamageAttribute(attribute(MonsterAttributeVO::DAMAGE, 10, 2));
    record->setLevel(5);
    record->fillHealth();
    ASSERT_EQ(record->MAXHP(), 350);
    ASSERT_EQ(record->power(), 120);

    const auto copy = record->copyAtLevel(3);
    copy->validateNowIfNeeded();
    EXPECT_EQ(copy->id(), record->id());
    EXPECT_EQ(copy->textureName(), record->textureName());
    EXPECT_EQ(copy->EL(), ElementE::WATER);
    EXPECT_EQ(copy->level(), 3);
    EXPECT_EQ(copy->MAXHP(), 290);
    EXPECT_EQ(copy->HP(), 290);
    EXPECT_EQ(copy->power(), 96);

    record->validateNowIfNeeded();
    EXPECT_EQ(record->level(), 5);
    EXPECT_EQ(record->healthAttribute()->ui(), 100);
    EXPECT_EQ(record->MAXHP(), 350);
    EXPECT_EQ(record->power(), 120);
}

/// A wild record loaded as far as it goes, with a value in every member that a copy or a reduction may touch.
Ref<MonsterVO> loadedRecord() {
    auto record = make<MonsterVO>("Shellsurge", "Shellsurge", OwnershipE::FREE);
    record->setRarity(RarityE::EPIC);
    record->setType(MonsterTypeE::DRAGON);
    record->setEL(ElementE::WATER);
    record->setComplexity(ComplexityE::HIGH);
    record->setSide(UserSideE::EVOLUTION);
    record->setHealthAttribute(attribute(MonsterAttributeVO::HEALTH, 50, 10));
    record->setRegenerationRateAttribute(attribute(MonsterAttributeVO::REGENERATION, 2, 1));
    record->setDamageAttribute(attribute(MonsterAttributeVO::DAMAGE, 10, 2));
    record->setLuckAttribute(attribute(MonsterAttributeVO::LUCK, 3, 1));
    for (MonsterAttributeVO* each : {record->healthAttribute(), record->regenerationRateAttribute(),
                                     record->damageAttribute(), record->luckAttribute()}) {
        each->calculated = 40;
        each->factor = 0.5;
        each->combat = 99;
    }
    record->setTrainingProgress(0.5);
    record->continent = 2;
    record->sorting = 7;
    record->defaultMAXHP = 400;
    record->powerFallback = {"10", "2"};
    record->equipmentHintData = "t_1";
    record->addToTeam("offense");
    record->talents().set("t_1", make<MonsterTalentVO>("t_1", record.get()));
    record->setLevel(5);
    record->fillHealth();
    return record;
}

// A copy at another level takes the kind, the look and copies of the attributes (without a fight's value), and has
// its own level, health and equipment; a reduction sets the kind and the progress back and keeps the look, the
// identity, the teams and the hint. Each takes or leaves a group of members whole, so a member added to a group is
// copied or reset with the others.
TEST_F(MonsterRecordTest, ACopyAndAReductionEachTakeOrLeaveWholeGroupsOfMembers) {
    const auto record = loadedRecord();
    const auto copy = record->copyAtLevel(3);
    EXPECT_EQ(copy->rarity(), RarityE::EPIC);
    EXPECT_EQ(copy->type(), MonsterTypeE::DRAGON);
    EXPECT_EQ(copy->EL(), ElementE::WATER);
    EXPECT_EQ(copy->complexity(), ComplexityE::HIGH);
    EXPECT_EQ(copy->side(), UserSideE::EVOLUTION);
    EXPECT_EQ(copy->trainingProgress(), 0.5);
    EXPECT_EQ(copy->continent, 2);
    EXPECT_EQ(copy->sorting, 7);
    EXPECT_EQ(copy->defaultMAXHP, 400);
    EXPECT_EQ(copy->powerFallback, record->powerFallback);
    EXPECT_EQ(copy->preBoneSound(), record->preBoneSound());
    EXPECT_EQ(copy->pathProperties(), record->pathProperties());
    for (const auto of : {&MonsterVO::healthAttribute, &MonsterVO::regenerationRateAttribute,
                          &MonsterVO::damageAttribute, &MonsterVO::luckAttribute}) {
        const MonsterAttributeVO* own = ((*record).*of)();
        const MonsterAttributeVO* copied = ((*copy).*of)();
        ASSERT_TRUE(copied);
        EXPECT_NE(copied, own);
        EXPECT_EQ(copied->kind, own->kind);
        EXPECT_EQ(copied->monsterBase, own->monsterBase);
        EXPECT_EQ(copied->monsterAddPerLevel, own->monsterAddPerLevel);
        EXPECT_EQ(copied->calculated, own->calculated);
        EXPECT_EQ(copied->factor, own->factor);
        EXPECT_TRUE(std::isnan(copied->combat));
    }
    EXPECT_EQ(copy->level(), 3);
    EXPECT_EQ(copy->HP(), 400);
    EXPECT_TRUE(copy->talents().empty());
    EXPECT_FALSE(copy->hasTeam());
    EXPECT_EQ(copy->equipmentHintData, "");

    const std::string texture = record->textureName();
    record->reduce();
    EXPECT_FALSE(record->hasRarity());
    EXPECT_EQ(record->type(), MonsterTypeE::UNTYPED);
    EXPECT_EQ(record->EL(), ElementE::NEUTRAL);
    EXPECT_EQ(record->complexity(), ComplexityE::LOW);
    EXPECT_FALSE(record->hasSide());
    EXPECT_FALSE(record->healthAttribute() || record->regenerationRateAttribute() || record->damageAttribute() ||
                 record->luckAttribute());
    EXPECT_TRUE(std::isnan(record->trainingProgress()));
    EXPECT_EQ(record->continent, -1);
    EXPECT_EQ(record->sorting, -1);
    EXPECT_TRUE(std::isnan(record->defaultMAXHP));
    EXPECT_EQ(record->level(), 0);
    EXPECT_EQ(record->HP(), 0);
    EXPECT_TRUE(record->talents().empty());
    EXPECT_EQ(record->id(), "Shellsurge");
    EXPECT_EQ(record->textureName(), texture);
    EXPECT_EQ(record->powerFallback, copy->powerFallback);
    EXPECT_TRUE(record->isInTeam("offense"));
    EXPECT_EQ(record->equipmentHintData, "t_1");
}

}  // namespace
}  // namespace kernel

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

}  // namespace
}  // namespace kernel

// A monster record from the server's values and the monster's file: the attributes keep the server's value and
// derive their factor from the configured base at the monster's level.

#include "domain/proto/backpack.pb.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/monster/RegenerationVO.h"
#include "net/utils/MonsterUtils.h"
#include "platform/runtime/Xml.h"
#include "support/kernel/KernelFixture.h"

namespace net {
namespace {

using namespace kernel;

class MonsterConversion : public support::KernelFixture {
protected:
    static domain::Monster dto(int level) {
        domain::Monster monster;
        monster.set_id("m1_Cindercub");
        monster.set_sku("Cindercub");
        monster.set_level(static_cast<std::uint32_t>(level));
        monster.set_current_health(50);
        return monster;
    }

    // Damage has no growth, and the regeneration rate no element at all.
    const runtime::Xml config = runtime::Xml::parse(R"(<monster sortKey="4" element="fire" rarity="rare"
        continent="2"><health base="100" addPerLevel="10"/><damage base="20"/><luck base="5" addPerLevel="1"/>
        </monster>)");
};

TEST_F(MonsterConversion, TheServersValuesAreKeptAndMeasuredAgainstTheConfiguredBase) {
    auto sent = dto(3);
    sent.set_health_modifier(260);
    sent.set_damage_modifier(40);
    // Without the maximum health the time to it means nothing.
    sent.set_seconds_to_max_health(30);
    const Ref<MonsterVO> monster = MonsterUtils::getMonsterVOFromDTO(sent, OwnershipE::USER);
    EXPECT_FALSE(monster->healthRegeneration().timer());
    EXPECT_EQ(monster->healthAttribute()->calculated, 260);
    EXPECT_TRUE(std::isnan(monster->healthAttribute()->factor)) << "no base before the file";
    EXPECT_FALSE(monster->luckAttribute());

    monster->setSide(UserSideE::PRIME);
    MonsterUtils::configureMonster(*monster, config);
    EXPECT_EQ(monster->complexity(), ComplexityE::MEDIUM);
    EXPECT_EQ(monster->side(), UserSideE::PRIME) << "no side given, none changed";
    EXPECT_EQ(monster->sorting, 4);
    EXPECT_EQ(monster->continent, 2);
    EXPECT_EQ(monster->rarity(), RarityE::RARE);
    EXPECT_EQ(monster->healthAttribute()->base(), 130);
    EXPECT_EQ(monster->healthAttribute()->factor, 2);
    EXPECT_EQ(monster->damageAttribute()->base(), 20);
    EXPECT_EQ(monster->damageAttribute()->factor, 2);
    EXPECT_TRUE(std::isnan(monster->luckAttribute()->factor)) << "no server value";
    EXPECT_EQ(monster->regenerationRateAttribute()->base(), 0);

    // A later state without modifiers keeps the server's values; a stage once reached is not lowered.
    monster->setComplexity(ComplexityE::HIGH);
    MonsterUtils::applyDTOMonsterToVOMonster(dto(3), *monster);
    MonsterUtils::configureMonster(*monster, config, UserSideE::EVOLUTION);
    EXPECT_EQ(monster->healthAttribute()->calculated, 260);
    EXPECT_EQ(monster->complexity(), ComplexityE::HIGH);
    EXPECT_EQ(monster->side(), UserSideE::EVOLUTION);
}

TEST_F(MonsterConversion, AnEquipmentHintIsSetByANonEmptyHintOnly) {
    const Ref<MonsterVO> monster = MonsterUtils::getMonsterVOFromDTO(dto(1), OwnershipE::USER, "skill|Ember");
    EXPECT_TRUE(monster->equipmentHint());
    MonsterUtils::applyDTOMonsterToVOMonster(dto(2), *monster, "");
    EXPECT_TRUE(monster->equipmentHint());
    EXPECT_EQ(monster->equipmentHintData, "skill|Ember");
}

}  // namespace
}  // namespace net

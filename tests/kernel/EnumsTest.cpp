/*
 * Pins how configuration texts, server numbers and animation names become enum values, and what
 * comes back when the input matches none.
 */
#include <gmock/gmock.h>

#include "kernel/enums/enums.h"

namespace kernel {
namespace {

TEST(Enums, UnknownConfigurationTextsTakeTheDefault) {
    EXPECT_EQ(ElementE::configToEnum("water"), ElementE::WATER);
    EXPECT_EQ(ElementE::configToEnum("Fire"), ElementE::NEUTRAL);
    EXPECT_EQ(CurrencyE::configToEnum("Premium"), CurrencyE::PREMIUM);
    EXPECT_EQ(CurrencyE::configToEnum("gold"), CurrencyE::EXTERNAL);
    // The way back has a default too: a number that names no currency is written as "free".
    EXPECT_EQ(CurrencyE::enumToConfig(CurrencyE(17)), "free");
    EXPECT_EQ(MonsterSkillKindE::configToEnum("fi"), MonsterSkillKindE::FUNCTIONAL_ITEM);
    EXPECT_EQ(CombatInfoTypeE::getEnumFromAnimationSetup("impale"), CombatInfoTypeE::IMPALE);
    // No default here: an empty name yields an empty result, which a caller has to test before
    // use.
    EXPECT_FALSE(CombatInfoTypeE::getEnumFromAnimationSetup(""));
}

TEST(Enums, RaritiesAreNumberedDifferentlyOnTheServer) {
    EXPECT_EQ(RarityE::dtoToEnum(3), RarityE::EPIC);
    EXPECT_EQ(RarityE::dtoToEnum(4).getTexturePath(), "3d/rarity_back/back_l");
    // Numbers past either end, 5 and -1, become COMMON instead of failing.
    EXPECT_EQ(RarityE::dtoToEnum(5), RarityE::COMMON);
    EXPECT_EQ(RarityE::dtoToEnum(-1), RarityE::COMMON);
    EXPECT_LT(RarityE::configToEnum("epic").sorting(), RarityE::configToEnum("legendary").sorting());
}

TEST(Enums, ConditionListsKeepOrderAndRepeatsAndSkipUnknownKinds) {
    using Type = TutorialStateTypeE;
    // Entries end at ";" and the kind at the first ":", so "weather:c" drops out and both chambers
    // stay.
    EXPECT_THAT(Type::configToEnums("chamber:a:b;weather:c;monster:d;chamber"),
                testing::ElementsAre(Type::CHAMBER, Type::MONSTER, Type::CHAMBER));
    EXPECT_TRUE(Type::configToEnums("").empty());
}

}  // namespace
}  // namespace kernel

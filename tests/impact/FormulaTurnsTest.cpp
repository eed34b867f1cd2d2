#include <gtest/gtest.h>

#include "kernel/vo/combat/CombatMonsterVO.h"
#include "rows.h"

// Every formula, played as the effect of a skill of 20 damage from Pip, the player's monster, on Ozz, the
// opponent's. Both have health 10, so 80 health points, no damage, no regeneration and a luck of -4, which makes
// every chance of a crit or a dodge negative (power round(6), luck part -4 / round(6 / 4) × 0.1 = -0.2).
// Expected values are worked out by hand from the rules.

namespace impact::test {
namespace {

using kernel::ElementE;
using kernel::ModifiersE;

std::function<void(const TurnFixture&)> slot(bool onPlayer, ModifiersE modifier, double value) {
    return [=](const TurnFixture& fixture) {
        const auto& monster = onPlayer ? fixture.player : fixture.opponent;
        EXPECT_EQ(monster->getModifierValue(modifier), value) << ModifiersE::enumToConfig(modifier);
    };
}

/// The player's own effect in the phase "pre", before the hit.
std::string before(const std::string& name, const std::vector<std::string>& parameters, const char* target = SELF) {
    return direct(std::string("pre_") + name, "pre", target, formula(name, parameters));
}

const TurnRow DAMAGE[] = {
    {.name = "DamagePoints",
     .elements = hit(),
     .opponentHp = 60,
     .draws = 2,
     .readable = {PURE, "[-1] actionDealsDamage Pip fx 20"},
     .technical = {"[-1] skillBaseDamage:20", "[-1] modifiedSkillBaseDamage:20", "[-1] monsterElementAttribute:1",
                   "[-1] damageScalingAttribute:1", "[-1] critScalingAttribute:1", "[-1] dodgeScalingAttribute:1",
                   "[-1] additionalDamageScaling:1", "[-1] result:-20"}},
    // Fire is strong against earth: floor(20 × 1.15).
    {.name = "DamagePointsOfFireOnEarth",
     .elements = hit(),
     .opponent = {.element = ElementE::EARTH},
     .skill = {.damage = 20, .element = ElementE::FIRE},
     .opponentHp = 57,
     .draws = 2,
     .readable = {PURE, "[-1] actionDealsDamage Pip fx 23"},
     .technical = {"[-1] monsterElementAttribute:1.15", "[-1] result:-23"}},
    {.name = "DamagePointsOfWaterOnEarthIsWeak",
     .elements = hit(),
     .opponent = {.element = ElementE::EARTH},
     .skill = {.damage = 20, .element = ElementE::WATER},
     .opponentHp = 60,
     .draws = 2,
     .readable = {PURE, "[-1] actionDealsDamage Pip fx 20"}},
    // A critical factor of 2.5 makes the floored 21 into 52.5, of which the health change and the damage dealt take 52.
    {.name = "DamagePointsWithAHalfPointCritical",
     .elements =
         before("CritDamageAttribute", {"α=1", "β=0.5"}) + before("AdditionalCritChanceAttribute", {"β=0.7"}) + hit(),
     .skill = {.damage = 21},
     .seed = 1,
     .opponentHp = 28,
     .draws = 2,
     .readable = {PURE, "[-1] dealsCritical Pip", "[-1] actionDealsDamage Pip fx 52"},
     .technical = {"[-1] result:-52.5"},
     .trend = "critical",
     .more = [](const TurnFixture& f) { EXPECT_EQ(f.player->getDamageDealt(), 52); }},
    // A negative modifier turns the hit into a heal: floor(20 × -0.275) is -6, so Ozz gains 6.
    {.name = "DamagePointsOfANegativeProduct",
     .elements = before("SkillBaseDamageModifierAttribute", {"α=-0.275"}) + hit(),
     .opponent = {.hp = 40},
     .opponentHp = 46,
     .draws = 2,
     .readable = {"[-1] damageSimplyDecreased Pip", PURE, "[-1] actionDealsDamage Pip fx 6"}},
    {.name = "ModifiedSkillBaseDamage",
     .elements = direct("base", "per", OTHER, formula("ModifiedSkillBaseDamage")),
     .readable = {PURE},
     .technical = {"[-1] skillBaseDamage:20", "[-1] skillBasedGameAttribute:1", "[-1] continuousAttribute:1"}},
    {.name = "MonsterElementAttribute", .elements = direct("f", "per", OTHER, formula("MonsterElementAttribute"))},
    {.name = "DamageScalingAttribute", .elements = direct("f", "per", OTHER, formula("DamageScalingAttribute"))},
    {.name = "CritScalingAttribute",
     .elements = direct("f", "per", OTHER, formula("CritScalingAttribute")),
     .draws = 1},
    {.name = "MonsterElementSkillAttribute",
     .elements = direct("f", "per", OTHER, formula("MonsterElementSkillAttribute"))},
    {.name = "MaxHPScalingAttribute", .elements = direct("f", "per", OTHER, formula("MaxHPScalingAttribute"))},
    // Half of the 20 dealt this round comes back to the player.
    {.name = "SelfDamagePoints",
     .elements = hit() + direct("recoil", "post", SELF, formula("SelfDamagePoints", {"α=0.5"})),
     .playerHp = 70,
     .opponentHp = 60,
     .draws = 2,
     .readable = {PURE, "[-1] actionDealsDamage Pip fx 20"},
     .technical = {"[1] health points before self damage: 80/80", "[1] self damage result: -10",
                   "[1] health points after self damage: 70/80", "[1] health points after self damage as int: 70/80",
                   "[1] Is dead: false"}},
    // 0.05 × 80 × 1 × 1.
    {.name = "ContinuousDamage", .elements = direct("f", "per", OTHER, formula("ContinuousDamage")), .opponentHp = 76},
    // The source's factor 1 × 2 + 1 = 3 triples it.
    {.name = "ContinuousDamageAttribute",
     .elements =
         before("ContinuousDamageAttribute", {"α=2", "β=1"}) + direct("f", "per", OTHER, formula("ContinuousDamage")),
     .opponentHp = 68,
     .more = slot(true, ModifiersE::CONTINOUS_DAMAGE, 3)},
};

const TurnRow ATTRIBUTES[] = {
    // 1.5 × 10 + 2 = 17, so the hit is floor(20 × (1 + 17 / 50)) = 26.
    {.name = "DamageAttributeChange",
     .elements = before("DamageAttributeChange", {"α=1.5", "β=2"}) + hit(),
     .player = {.damage = 10},
     .opponentHp = 54,
     .draws = 2,
     .readable = {"[-1] damageIncreased Pip 70%", PURE, "[-1] actionDealsDamage Pip fx 26"},
     .more = slot(true, ModifiersE::DAMAGE, 17)},
    // Health 5 gives 65 health points, all of them left.
    {.name = "HealthAttributeChange",
     .elements = before("HealthAttributeChange", {"α=0.5"}, OTHER),
     .opponentHp = 65,
     .readable = {"[1] healthLowered Ozz 50%"},
     .more = slot(false, ModifiersE::HEALTH, 5)},
    // 2 × -4 + 1 = -7: lower, by a negative share of the negative old value.
    {.name = "LuckAttributeChange",
     .elements = before("LuckAttributeChange", {"α=2", "β=1"}, OTHER),
     .readable = {"[1] luckLowered Ozz -75%"},
     .more = slot(false, ModifiersE::LUCK, -7)},
    {.name = "RegenerationrateAttributeChange",
     .elements = before("RegenerationrateAttributeChange", {"β=3"}, OTHER),
     .opponent = {.regeneration = 4},
     .readable = {"[1] rrIncreased Ozz 75%"},
     .more = slot(false, ModifiersE::REGENERATION_RATE, 7)},
    // The source's scaling 0.5 + 1 × 2 = 2.5, named after the target: floor(20 × 2.5) = 50.
    {.name = "AdditionalDamageScaling",
     .elements = before("AdditionalDamageScaling", {"α=2", "β=0.5"}, OTHER) + hit(),
     .opponentHp = 30,
     .draws = 2,
     .readable = {"[1] damageIncreased Ozz 150%", PURE, "[-1] actionDealsDamage Pip fx 50"},
     .more = slot(true, ModifiersE::ADDITIONAL_DAMAGE_SCALING, 2.5)},
    // From the default 0 the share is infinite. No rule reads the slot: the hit is not critical.
    {.name = "CritChanceAttribute",
     .elements = before("CritChanceAttribute", {"β=0.9"}) + hit(),
     .seed = 1,
     .opponentHp = 60,
     .draws = 2,
     .readable = {"[-1] critChanceIncreased Pip Infinity%", PURE, "[-1] actionDealsDamage Pip fx 20"},
     .more = slot(true, ModifiersE::CRIT_CHANCE, 0.9)},
    {.name = "DodgeChanceAttribute",
     .elements = before("DodgeChanceAttribute", {"β=0.9"}, OTHER) + hit(),
     .seed = 42,
     .opponentHp = 60,
     .draws = 2,
     .readable = {"[1] dodgeChanceIncreased Ozz Infinity%", PURE, "[-1] actionDealsDamage Pip fx 20"},
     .more = slot(false, ModifiersE::DODGE_CHANCE, 0.9)},
    {.name = "SkillBaseDamageModifierAttribute",
     .elements = before("SkillBaseDamageModifierAttribute", {"α=1.5"}) + hit(),
     .opponentHp = 50,
     .draws = 2,
     .readable = {"[-1] damageSimplyIncreased Pip", PURE, "[-1] actionDealsDamage Pip fx 30"}},
    // Crit chance min(0.6, (-0.2 + 0.7) × 1) = 0.5; the first draw 0.16807 is below, the critical factor 2 doubles
    // the floored 20.
    {.name = "AdditionalCritChanceAttribute",
     .elements = before("AdditionalCritChanceAttribute", {"β=0.7"}) + hit(),
     .seed = 1,
     .opponentHp = 40,
     .draws = 2,
     .readable = {PURE, "[-1] dealsCritical Pip", "[-1] actionDealsDamage Pip fx 40"},
     .trend = "critical"},
    // Dodge chance (-0.2 + 0.7) × 1, just under 0.5 in reals; the second draw 0.42223 is below it.
    {.name = "AdditionalDodgeChanceAttribute",
     .elements = before("AdditionalDodgeChanceAttribute", {"β=0.7"}, OTHER) + hit(),
     .seed = 42,
     .draws = 2,
     .readable = {PURE, "[-1] dodges Ozz", "[-1] actionDealsDamage Pip fx 0"},
     .trend = "dodge"},
    // Regeneration 10: power 16, luck part -4 / 4 × 0.1 = -0.1, plus 5 × 10 / 100 gives 0.4.
    {.name = "AdditionalRegenerationratebasedCritChanceAttribute",
     .elements = before("AdditionalRegenerationratebasedCritChanceAttribute", {"β=5"}) + hit(),
     .player = {.regeneration = 10},
     .seed = 1,
     .opponentHp = 40,
     .draws = 2,
     .readable = {PURE, "[-1] dealsCritical Pip", "[-1] actionDealsDamage Pip fx 40"},
     .trend = "critical"},
    // 2 × floor(2) makes a critical factor of 4 on a skill of 10.
    {.name = "CritDamageAttribute",
     .elements = before("CritDamageAttribute", {}) + before("AdditionalCritChanceAttribute", {"β=0.7"}) + hit(),
     .skill = {.damage = 10},
     .seed = 1,
     .opponentHp = 40,
     .draws = 2,
     .readable = {PURE, "[-1] dealsCritical Pip", "[-1] actionDealsDamage Pip fx 40"},
     .trend = "critical",
     .more = slot(true, ModifiersE::CRIT_DAMAGE, 4)},
    // 3 × 2 + 1 = 7 more base damage.
    {.name = "RegenerationrateDamageAttribute",
     .elements = before("RegenerationrateDamageAttribute", {"α=2", "β=1"}) + hit(),
     .player = {.regeneration = 3},
     .opponentHp = 53,
     .draws = 2,
     .readable = {PURE, "[-1] actionDealsDamage Pip fx 27"}},
    // A direct effect has no continuous count, so 1 + α × 0 + 0.5.
    {.name = "ContinuousUseAttribute",
     .elements = before("ContinuousUseAttribute", {"α=10", "β=0.5"}) + hit(),
     .opponentHp = 50,
     .draws = 2,
     .readable = {PURE, "[-1] actionDealsDamage Pip fx 30"}},
    // Luck -3.2, health 8 (74 health points), regeneration and damage 0; floor(100 × (0.8 - 1)) is -20.
    {.name = "EvilAttributesChange",
     .elements = before("EvilAttributesChange", {"α=0.8"}, OTHER),
     .opponentHp = 74,
     .readable = {"[1] luckIncreased Ozz -20%", "[1] healthIncreased Ozz -20%", "[1] rrIncreased Ozz -20%",
                  "[1] damageIncreased Ozz -20%"},
     .more = slot(false, ModifiersE::LUCK, -3.2)},
};

const TurnRow HEALING[] = {
    // Healing 1 × 2 + 0.5 = 2.5, then floor(2.5 × 80 × 0.1) = 20 of the missing 40.
    {.name = "HealingAttribute",
     .elements = before("HealingAttribute", {"α=2", "β=0.5"}) +
                 direct("heal", "per", SELF, formula("HealingMaxhpBased", {"α=0.1"})),
     .player = {.hp = 40},
     .playerHp = 60,
     .readable = {"[-1] healingIncreased Pip 150%", "[-1] healsSelf Pip 25%"}},
    // 30 per cent of the healer's 80.
    {.name = "HealingHealthbased",
     .elements = direct("heal", "per", SELF, formula("HealingHealthbased")),
     .player = {.hp = 40},
     .skill = {.damage = 30},
     .playerHp = 64,
     .readable = {"[-1] healsSelf Pip 30%"},
     .technical = {"[-1] health points before heal: 40/80", "[-1] heal result: 24",
                   "[-1] health points after heal: 64/80"}},
    // A skill of no damage heals 100 per cent of the healer's scale; the target takes only what it misses.
    {.name = "HealingHealthbasedOnTheOpponent",
     .elements = direct("heal", "per", OTHER, formula("HealingHealthbased")),
     .opponent = {.hp = 40},
     .skill = {.damage = 0},
     .readable = {"[1] healsOther Ozz 50%"},
     .technical = {"[1] heal result: 80", "[1] health points after heal: 80/80"}},
    {.name = "HealingMaxhpBased",
     .elements = direct("heal", "per", SELF, formula("HealingMaxhpBased", {"α=0.25"})),
     .player = {.hp = 40},
     .playerHp = 60,
     .readable = {"[-1] healsSelf Pip 25%"}},
    // ceil(min(1 × 80 × 1, 100000)).
    {.name = "HealingMedipackbased",
     .elements = direct("heal", "per", SELF, formula("HealingMedipackbased")),
     .player = {.hp = 40},
     .readable = {"[-1] healsSelf Pip 50%"},
     .technical = {"[-1] heal result: 80"}},
    // floor(1 × 10 × 1 + 0), without a player line.
    {.name = "HealingRegenerationratebased",
     .elements = direct("heal", "per", SELF, formula("HealingRegenerationratebased")),
     .player = {.regeneration = 10, .hp = 40},
     .playerHp = 50,
     .technical = {"[-1] health points before heal: 40/80", "[-1] heal result: 10",
                   "[-1] health points after heal: 50/80"}},
};

class FormulaTurnsTest : public TurnTable {};

TEST_P(FormulaTurnsTest, PlaysAsWorkedOut) {
    playRow();
}

INSTANTIATE_TEST_SUITE_P(Damage, FormulaTurnsTest, testing::ValuesIn(DAMAGE), rowName);
INSTANTIATE_TEST_SUITE_P(Attributes, FormulaTurnsTest, testing::ValuesIn(ATTRIBUTES), rowName);
INSTANTIATE_TEST_SUITE_P(Healing, FormulaTurnsTest, testing::ValuesIn(HEALING), rowName);

}  // namespace
}  // namespace impact::test

#include <gtest/gtest.h>

#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "rows.h"

// Rules that look odd but stay as they are, because the server replays every fight draw by draw; and what becomes of
// descriptions that are missing or broken. Pip is the player's monster and Ozz the opponent's, as in the tables.

namespace impact::test {
namespace {

using kernel::ElementE;

std::string raise(const std::string& name, double by, const char* target = SELF) {
    return direct("pre_" + name, "pre", target, formula(name, {"β=" + std::to_string(by)}));
}

std::string lasting(const std::string& id, const std::string& body, int rounds = 2, const char* phase = "per") {
    return TurnFixture::effect(phase, OTHER, "id=\"" + id + "\" type=\"debuff\"",
                               body + "<continuous type=\"round\" count=\"" + std::to_string(rounds) + "\"/>");
}

class ReplayedRulesTest : public TurnFixture {
protected:
    /// Pip plays the description against Ozz from the seed.
    kernel::TurnActionResultVO& playOnce(const std::string& elements, std::int32_t seed,
                                         SkillSpec spec = {.damage = 20}, const std::string& id = "fx") {
        describe(id, elements);
        kernel::ActionVO& fx = skill(*player, id, spec);
        start();
        return play(*player, &fx, seed);
    }
};

// From 42 the crit draw 0.05894 is under its chance of 0.5, and the dodge draw 0.42223 under its chance of just
// below 0.5.
TEST_F(ReplayedRulesTest, ADodgedHitIsNeverCriticalThoughBothAreDrawn) {
    const auto& turn = playOnce(
        raise("AdditionalCritChanceAttribute", 0.7) + raise("AdditionalDodgeChanceAttribute", 0.7, OTHER) + hit(), 42);
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(opponent->getCurrentHP(), 80);
    EXPECT_EQ(turn.turnTrend(), "dodge");
    EXPECT_EQ(readable(), (std::vector<std::string>{PURE, "[-1] dodges Ozz", "[-1] actionDealsDamage Pip fx 0"}));
}

// Damage 25 scales the hit by 1.5: 15 × 1.5 = 22.5 is floored to 22 before the critical factor doubles it. Power 31
// and the extra chance make the crit chance 0.6, which the draw 0.16807 meets.
TEST_F(ReplayedRulesTest, TheFloorComesBeforeTheCriticalFactor) {
    build({.damage = 25}, {});
    playOnce(raise("AdditionalCritChanceAttribute", 0.7) + hit(), 1, {.damage = 15});
    EXPECT_EQ(opponent->getCurrentHP(), 80 - 44) << "not 45";
    EXPECT_TRUE(wrote("result:-44", -1, 1));
}

// A lasting effect keeps the one draw that its condition took in its first turn.
TEST_F(ReplayedRulesTest, AChanceConditionDrawsOnceForTheWholeLifeOfItsEffect) {
    describe("fx", lasting("sear", formula("ContinuousDamage") +
                                       element("condition", "type", "Chance", {}, " subtype=\"params\"")));
    describe("wait", "");
    kernel::ActionVO& fx = skill(*player, "fx");
    kernel::ActionVO& wait = skill(*opponent, "wait");
    start();

    play(*player, &fx, 1);
    EXPECT_EQ(draws(), 1u) << "0.16807 meets one half";
    EXPECT_EQ(opponent->getCurrentHP(), 76);
    play(*opponent, &wait, std::nullopt, false);
    EXPECT_EQ(draws(), 0u);
    EXPECT_EQ(opponent->getCurrentHP(), 72);
}

// Each of the two effects without a trigger is followed by a trigger pass, and each pass asks the chance anew.
TEST_F(ReplayedRulesTest, AChanceTriggerDrawsAtEveryCall) {
    const std::string always = R"(<trigger type="Chance" count="100"/>)";
    playOnce(direct("first", "per", OTHER, "") + direct("second", "post", OTHER, "") +
                 direct("riposte", "per", OTHER, formula("DamagePoints") + always),
             12345);
    EXPECT_EQ(draws(), 6u) << "a trigger draw, a crit and a dodge, twice";
    EXPECT_EQ(opponent->getCurrentHP(), 40);
}

// Both trigger passes fire the doubling: the first application of the turn doubles once per use (one, for a direct
// effect), the second doubles again.
TEST_F(ReplayedRulesTest, AStackedChangeAppliedTwiceInATurnStacksOnItself) {
    build({.damage = 10}, {});
    const std::string always = R"(<trigger type="Chance" count="100"/>)";
    playOnce(direct("first", "per", OTHER, "") + direct("second", "post", OTHER, "") +
                 direct("rage", "per", SELF, formula("DamageAttributeChange", {"α=2"}) + always),
             12345);
    EXPECT_EQ(player->getModifierValue(kernel::ModifiersE::DAMAGE), 40);
    EXPECT_EQ(readable(), (std::vector<std::string>{"[-1] damageIncreased Pip 100%", "[-1] damageIncreased Pip 100%"}));
    EXPECT_EQ(draws(), 2u);
}

// The second use of the skill makes the lasting doubling's first application in that turn double twice: 10 × 2².
TEST_F(ReplayedRulesTest, AStackedChangeStacksOncePerUseOfItsSkill) {
    build({}, {.damage = 10});
    describe("fx", TurnFixture::effect(
                       "cont_4", OTHER, R"(id="rage" type="buff")",
                       formula("DamageAttributeChange", {"α=2"}) + R"(<continuous type="round" count="5"/>)"));
    describe("wait", "");
    kernel::ActionVO& fx = skill(*player, "fx");
    kernel::ActionVO& wait = skill(*opponent, "wait");
    start();
    play(*player, &fx);
    EXPECT_EQ(opponent->getModifierValue(kernel::ModifiersE::DAMAGE), 20);
    play(*opponent, &wait, std::nullopt, false);
    EXPECT_EQ(opponent->getModifierValue(kernel::ModifiersE::DAMAGE), 20);

    play(*player, &fx);
    EXPECT_EQ(opponent->getModifierValue(kernel::ModifiersE::DAMAGE), 40);
    EXPECT_EQ(readable(), std::vector<std::string>{"[1] damageIncreased Ozz 300%"});
}

TEST_F(ReplayedRulesTest, ApplyingFlagsTheTurnsTargetEvenForAnEffectOnTheSource) {
    playOnce(direct("focus", "per", SELF, formula("DamageScalingAttribute")), 12345);
    EXPECT_TRUE(opponent->hasFlag("focus|pip-1|pip-1"));
    EXPECT_FALSE(player->hasFlag("focus|pip-1|pip-1"));
}

// Ozz's older effect on Pip and Pip's new one share the last phase, which only the full pass reaches; the source
// with less luck goes first.
TEST_F(ReplayedRulesTest, TheSourceWithLessLuckGoesFirstInTheQueue) {
    for (const double playerLuck : {-4.0, 4.0}) {
        SCOPED_TRACE(playerLuck);
        build({.luck = playerLuck}, {.luck = 0});
        describe("curse", lasting("curse", "", 3, "cont_4"));
        describe("fx", direct("fx", "cont_4", OTHER, ""));
        kernel::ActionVO& curse = skill(*opponent, "curse");
        kernel::ActionVO& fx = skill(*player, "fx");
        start();
        play(*opponent, &curse);
        play(*player, &fx, std::nullopt, false);

        // The first pass takes the older effect off the queue too, and puts it back.
        const int own = lastIndexOf("process effect: fx|pip-1|ozz-1");
        const int older = lastIndexOf("process effect: curse|ozz-1|pip-1");
        ASSERT_GE(own, 0);
        ASSERT_GE(older, 0);
        EXPECT_EQ(own < older, playerLuck < 0);
    }
}

// The queue sorts itself by luck afterwards, yet the server draws when the two lucks are equal.
TEST_F(ReplayedRulesTest, EqualLuckAtTheStartTakesADraw) {
    start();
    EXPECT_EQ(draws(), 1u);
    build({.luck = 3}, {.luck = 2});
    start();
    EXPECT_EQ(draws(), 0u);
}

// Neither an action without element nor one against a fire monster changes the hit, the crit chance or the dodge
// chance. From 1 the crit draw 0.16807 meets 0.17, which a factor of 0.85 would take to 0.1445. From 42 the dodge
// draw 0.42223 meets 0.45, which 0.85 would take to 0.3825.
TEST_F(ReplayedRulesTest, AnActionWithoutElementCountsAsNeutral) {
    build({}, {.element = ElementE::FIRE});
    playOnce(raise("AdditionalCritChanceAttribute", 0.37) + hit(), 1, {.damage = 20, .element = std::nullopt});
    EXPECT_TRUE(wrote("monsterElementAttribute:1", -1, 1));
    EXPECT_EQ(opponent->getCurrentHP(), 40) << "critical";

    build({}, {.element = ElementE::FIRE});
    const auto& turn = playOnce(raise("AdditionalDodgeChanceAttribute", 0.65, OTHER) + hit(), 42,
                                {.damage = 20, .element = std::nullopt}, "fy");
    EXPECT_EQ(turn.turnTrend(), "dodge");
    EXPECT_EQ(opponent->getCurrentHP(), 80);
}

// Ozz's passive hit applies as the fight starts, before Ozz has chosen anything: no skill damage, but both draws.
TEST_F(ReplayedRulesTest, APassiveHitBeforeItsMonsterHasActedDealsNothingButDraws) {
    describe("aura", TurnFixture::effect("per", OTHER, R"(id="aura" type="buff")",
                                         formula("DamagePoints") + R"(<continuous type="infinite"/>)"));
    skill(*opponent, "aura", {.passive = true});
    start();
    EXPECT_EQ(draws(), 1u + 2u) << "the luck tie, a crit and a dodge";
    EXPECT_EQ(player->getCurrentHP(), 80);
    EXPECT_TRUE(wrote("actionDealsDamage Ozz aura 0", 1, 0));
}

TEST_F(ReplayedRulesTest, AMissingOrBrokenDescriptionIsLoggedAndDoesNothing) {
    log.expect("missing or malformed effect description xml/impacts/ghost.xml");
    log.expect("missing or malformed effect description xml/impacts/torn.xml");
    log.expect("unknown formular name 'Nope'");
    log.expect("missing or malformed animation");
    writePackageFile("data/xml/impacts/torn.xml", "<impact><phase name=\"per\"><target");
    describe("odd", direct("odd", "per", OTHER, formula("Nope")) + hit());
    std::vector<kernel::ActionVO*> actions;
    for (const char* id : {"ghost", "torn", "odd"}) actions.push_back(&skill(*player, id, {.damage = 20}));
    kernel::ActionVO& unanimated = skill(*player, "ghost", {.damage = 20, .animation = "nowhere"});
    start();
    for (kernel::ActionVO* action : actions) {
        play(*player, action);
        EXPECT_EQ(opponent->getCurrentHP(), 80) << action->uid;
        EXPECT_EQ(draws(), 0u) << action->uid;
    }
    play(*player, &unanimated);
}

// Each description spawns the other, which the fight would follow without end. Loading refuses both as damaged, so
// the skill plays as one whose description is missing: it does nothing, and draws nothing.
TEST_F(ReplayedRulesTest, DescriptionsThatSpawnEachOtherAreRefusedAndPlayNothing) {
    log.expect("spawns itself");
    describe(
        "fx",
        R"(<phase name="per"><target value="TARGET_OTHER_SINGLE"><effect id="fx" type="direct" spawnImpact="echo"><formular name="ContinuousDamage"/></effect></target></phase>)");
    describe(
        "echo",
        R"(<phase name="per"><target value="TARGET_OTHER_SINGLE"><effect id="echo" type="direct" spawnImpact="fx"><formular name="ContinuousDamage"/></effect></target></phase>)");
    kernel::ActionVO& fx = skill(*player, "fx");
    start();
    play(*player, &fx);
    EXPECT_EQ(opponent->getCurrentHP(), 80);
    EXPECT_EQ(draws(), 0u);
}

}  // namespace
}  // namespace impact::test

#include <gtest/gtest.h>

#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "rows.h"

// Every condition, trigger and effect action in whole turns of Pip, the player's monster, against Ozz, the
// opponent's, both of 80 health points and with chances of crits and dodges below 0 (see FormulaTurnsTest.cpp).
// Expected values are worked out by hand from the rules.

namespace impact::test {
namespace {

using kernel::ElementE;
using kernel::MonsterSkillKindE;

std::string condition(const std::string& type, const std::string& subtype,
                      const std::vector<std::string>& parameters = {}) {
    return element("condition", "type", type, parameters, " subtype=\"" + subtype + "\"");
}

/// The hit on the opponent, behind the condition.
std::string guarded(const std::string& conditionElement) {
    return direct("hit", "per", OTHER, formula("DamagePoints") + conditionElement);
}

/// What a hit of 20 on the opponent leaves, with its two draws and lines; `extra` draws come first.
TurnRow met(const char* name, std::string elements, unsigned extra = 0) {
    return {.name = name,
            .elements = std::move(elements),
            .opponentHp = 60,
            .draws = 2 + extra,
            .readable = {PURE, DEALS_20}};
}

TurnRow notMet(const char* name, std::string elements, unsigned draws = 0) {
    return {.name = name, .elements = std::move(elements), .draws = draws};
}

template <class Change>
TurnRow with(TurnRow row, Change change) {
    change(row);
    return row;
}

const TurnRow CONDITIONS[] = {
    notMet("Date", guarded(condition("Date", "params"))),
    notMet("ActiveInCombat", guarded(condition("ActiveInCombat", "params"))),
    notMet("HealthInRange", guarded(condition("HealthInRange", "params"))),
    // One draw, 0.16807, although each of the three parts of the application asks the condition.
    with(met("ChanceOfOneHalf", guarded(condition("Chance", "params")), 1), [](TurnRow& row) { row.seed = 1; }),
    with(notMet("ChanceBelowTheDraw", guarded(condition("Chance", "params", {"chance=0.1"})), 1),
         [](TurnRow& row) { row.seed = 1; }),
    // Only the subtype "params" passes the parameter, so one half applies.
    with(met("ChanceIgnoresParametersOfAnotherSubtype", guarded(condition("Chance", "fire", {"chance=0"})), 1),
         [](TurnRow& row) { row.seed = 1; }),
    notMet("LevelInRangeBelowTheLow", guarded(condition("LevelInRange", "params", {"low=21"}))),
    met("LevelInRangeWithin", guarded(condition("LevelInRange", "params", {"low=20", "high=20"}))),
    met("LevelInRangeWithoutBounds", guarded(condition("LevelInRange", "params"))),
    notMet("ValueInRangeAboveTheShare", guarded(condition("ValueInRange", "params", {"hpPercentBelow=0.5"}))),
    with(met("ValueInRangeAtTheShare", guarded(condition("ValueInRange", "params", {"hpPercentBelow=0.5"}))),
         [](TurnRow& row) {
             row.opponent.hp = 40;
             row.opponentHp = 20;
         }),
    with(met("OwnHasElement", guarded(condition("OwnHasElement", "fire"))),
         [](TurnRow& row) { row.player.element = ElementE::FIRE; }),
    with(notMet("OwnHasElementOfAnother", guarded(condition("OwnHasElement", "water"))),
         [](TurnRow& row) { row.player.element = ElementE::FIRE; }),
    with(met("OwnSkillHasElement", guarded(condition("OwnSkillHasElement", "water"))),
         [](TurnRow& row) { row.skill.element = ElementE::WATER; }),
    // The opponent has not acted yet.
    notMet("OpponentSkillHasElememt", guarded(condition("OpponentSkillHasElememt", "neutral"))),
    // No condition goes by the name spelt right, so the hit is unconditional.
    met("OpponentSkillHasElementNamesNoCondition", guarded(condition("OpponentSkillHasElement", "neutral"))),
    with(met("OpponentHasElementContrary", guarded(condition("OpponentHasElement", "contrary"))),
         [](TurnRow& row) {
             row.player.element = ElementE::FIRE;
             row.opponent.element = ElementE::WATER;
             row.readable.insert(row.readable.begin(), "[0] hasTheSameElement Ozz Pip");
         }),
    with(notMet("OpponentHasElementNotContrary", guarded(condition("OpponentHasElement", "contrary"))),
         [](TurnRow& row) {
             row.player.element = ElementE::FIRE;
             row.opponent.element = ElementE::EARTH;
         }),
    with(met("OpponentHasElementSame", guarded(condition("OpponentHasElement", "same"))),
         [](TurnRow& row) { row.readable.insert(row.readable.begin(), "[0] hasTheSameElement Ozz Pip"); }),
    met("TargetStatusFrozen",
        direct("chill", "pre", OTHER, action("Freeze")) + guarded(condition("TargetStatus", "freezed"))),
    notMet("TargetStatusNotFrozen", guarded(condition("TargetStatus", "freezed"))),
};

std::string trigger(const std::string& type, int count) {
    return "<trigger type=\"" + type + "\" count=\"" + std::to_string(count) + "\"/>";
}

/// An effect without trigger that does nothing: after it, the triggered effects are asked.
std::string anchor() {
    return direct("anchor", "per", OTHER, "");
}

std::string triggeredHit(const std::string& triggerElement, const std::string& more = {}) {
    return direct("riposte", "per", OTHER, formula("DamagePoints") + triggerElement + more);
}

const TurnRow TRIGGERS[] = {
    // 0.16807 × 100 is below 30, then the hit draws its crit and its dodge.
    with(met("Chance", anchor() + triggeredHit(trigger("Chance", 30)), 1), [](TurnRow& row) { row.seed = 1; }),
    notMet("ChanceAboveTheCount", anchor() + triggeredHit(trigger("Chance", 30)), 1),
    // The formula part fires at 0.16807 and draws 0.75249 and 0.50073; the action part draws 0.43658 and does not.
    with(met("ChanceAskedByEachPart", anchor() + triggeredHit(trigger("Chance", 30), action("Freeze")), 2),
         [](TurnRow& row) {
             row.seed = 1;
             row.more = [](const TurnFixture& fixture) { EXPECT_TRUE(fixture.opponent->isFrozenArray().empty()); };
         }),
    // Pip's hit raises what it has dealt this round; the heal follows it, once.
    {.name = "DealsDamagePoints",
     .elements = hit() + direct("thirst", "per", SELF,
                                formula("HealingMaxhpBased", {"α=0.25"}) + trigger("DealsDamagePoints", 1)),
     .player = {.hp = 40},
     .playerHp = 60,
     .opponentHp = 60,
     .draws = 2,
     .readable = {PURE, DEALS_20, "[-1] healsSelf Pip 25%"}},
    // Pip hurts itself after its hit, and so strikes back once.
    {.name = "ReceivesDamagePoints",
     .elements = hit() + triggeredHit(trigger("ReceivesDamagePoints", 1)) +
                 direct("recoil", "post", SELF, formula("SelfDamagePoints", {"α=0.5"})),
     .playerHp = 70,
     .opponentHp = 40,
     .draws = 4,
     .readable = {PURE, DEALS_20, PURE, DEALS_20}},
    // Ten times the 20 dealt knocks Pip out; the revival heals 20 per cent of 80.
    {.name = "Koed",
     .elements = hit() + direct("revive", "per", SELF, formula("HealingHealthbased") + trigger("Koed", -1)) +
                 direct("recoil", "post", SELF, formula("SelfDamagePoints", {"α=10"})),
     .playerHp = 16,
     .opponentHp = 60,
     .draws = 2,
     .readable = {PURE, DEALS_20, "[-1] healsSelf Pip 20%"},
     .more =
         [](const TurnFixture& fixture) {
             EXPECT_FALSE(fixture.player->isDead);
             EXPECT_EQ(fixture.player->isRevivedArray(), std::vector<std::string>{"revive|pip-1|pip-1"});
         }},
    with(met("UseGeneralSkill", anchor() + triggeredHit(trigger("UseGeneralSkill", 1))),
         [](TurnRow& row) { row.skill.kind = MonsterSkillKindE::GENERAL; }),
    with(notMet("UseTypeSkillAfterAGeneralOne", anchor() + triggeredHit(trigger("UseTypeSkill", 1))),
         [](TurnRow& row) { row.skill.kind = MonsterSkillKindE::GENERAL; }),
    with(met("UseTypeSkill", anchor() + triggeredHit(trigger("UseTypeSkill", 1))),
         [](TurnRow& row) { row.skill.kind = MonsterSkillKindE::TYPE; }),
    with(met("UseUniqueSkill", anchor() + triggeredHit(trigger("UseUniqueSkill", 1))),
         [](TurnRow& row) { row.skill.kind = MonsterSkillKindE::UNIQUE; }),
    with(notMet("UseUniqueSkillOfCountZero", anchor() + triggeredHit(trigger("UseUniqueSkill", 0))),
         [](TurnRow& row) { row.skill.kind = MonsterSkillKindE::UNIQUE; }),
};

std::function<void(const TurnFixture&)> listed(kernel::CombatMonsterVO::EffectIds (*of)(const TurnFixture&),
                                               std::vector<std::string> keys) {
    return [of, keys](const TurnFixture& fixture) { EXPECT_EQ(of(fixture), keys); };
}

/// A lasting effect of the type on the opponent, which the building of the effect announces.
std::string lasting(const std::string& id, const std::string& type, const std::string& body) {
    return TurnFixture::effect("pre", OTHER, "id=\"" + id + "\" type=\"" + type + "\"",
                               body + "<continuous type=\"round\" count=\"2\"/>");
}

const std::string APPLIED = "[1] effectAppliedTo fx Ozz";

std::function<void(const TurnFixture&)> cancels(std::string gone, std::string kept) {
    return [gone, kept](const TurnFixture& fixture) {
        EXPECT_EQ(fixture.effectOf(gone), nullptr);
        EXPECT_NE(fixture.effectOf(kept), nullptr);
        // The cancelled freeze stays on the list, as the server has it.
        EXPECT_EQ(fixture.opponent->isFrozenArray(), std::vector<std::string>{gone});
    };
}

const TurnRow ACTIONS[] = {
    {.name = "Freeze",
     .elements = lasting("chill", "debuff", action("Freeze")),
     .readable = {APPLIED},
     .more = listed([](const TurnFixture& f) { return f.opponent->isFrozenArray(); }, {"chill|pip-1|ozz-1"})},
    {.name = "Confuse",
     .elements = lasting("daze", "debuff", action("Confuse")),
     .readable = {APPLIED},
     .more = listed([](const TurnFixture& f) { return f.opponent->isConfusedArray(); }, {"daze|pip-1|ozz-1"})},
    {.name = "Disable",
     .elements = lasting("bind", "debuff", action("Disable")),
     .readable = {APPLIED},
     .more = listed([](const TurnFixture& f) { return f.opponent->isDisabledArray(); }, {"bind|pip-1|ozz-1"})},
    {.name = "CancelAllBuffs",
     .elements = lasting("chill", "buff", action("Freeze")) + lasting("ward", "buff_persistent", action("Confuse")) +
                 direct("purge", "per", OTHER, action("CancelAllBuffs")),
     .readable = {APPLIED, APPLIED},
     .technical = {"[1] Ozz (ozz-1) canceled all buffs"},
     .more = cancels("chill|pip-1|ozz-1", "ward|pip-1|ozz-1")},
    {.name = "CancelAllDebuffs",
     .elements = lasting("chill", "debuff", action("Freeze")) + lasting("ward", "buff", action("Confuse")) +
                 direct("purge", "per", OTHER, action("CancelAllDebuffs")),
     .readable = {APPLIED, APPLIED},
     .technical = {"[1] Ozz (ozz-1) canceled all debuffs"},
     .more = cancels("chill|pip-1|ozz-1", "ward|pip-1|ozz-1")},
    {.name = "BlockPassiveSkillsSelf",
     .elements = direct("seal", "per", SELF, action("BlockPassiveSkillsSelf")),
     .more = [](const TurnFixture& f) { EXPECT_EQ(f.player->getEffectActionValidators().size(), 1u); }},
    {.name = "BlockPassiveSkillsOther",
     .elements = direct("seal", "per", OTHER, action("BlockPassiveSkillsOther")),
     .more = [](const TurnFixture& f) { EXPECT_EQ(f.opponent->getEffectActionValidators().size(), 1u); }},
    // Level 15 at 32 of 80: 0.55 / 2 × 1.5 × min(1, 0.35 + 0 + 0.1). The draw 0.16807 catches, and the hit behind
    // the catch is not processed.
    {.name = "Catch",
     .elements = direct("Convert_Small", "functional", OTHER, action("Catch")) + hit(),
     .opponent = {.level = 15, .hp = 32},
     .skill = {.logType = kernel::CombatActionTypeE::USE_FUNCTIONAL_ITEM},
     .seed = 1,
     .opponentHp = 32,
     .draws = 1,
     .technical = {"[0] health points: 32/80", "[0] catch chance: 0.18562499999999998"},
     .more = [](const TurnFixture& f) { EXPECT_TRUE(f.opponent->isCaught); }},
    // The draw 0.82415 misses by 0.638525, more than a half; the hit follows and the trend stays "dodge".
    {.name = "CatchMissed",
     .elements = direct("Convert_Small", "functional", OTHER, action("Catch")) + hit(),
     .opponent = {.level = 15, .hp = 32},
     .skill = {.damage = 20, .logType = kernel::CombatActionTypeE::USE_FUNCTIONAL_ITEM},
     .opponentHp = 12,
     .draws = 3,
     .readable = {PURE, DEALS_20},
     .trend = "dodge",
     .more =
         [](const TurnFixture& f) {
             EXPECT_FALSE(f.opponent->isCaught);
             EXPECT_EQ(f.opponent->convertMissedBy, kernel::CombatInfoTypeE::CONVERT_MISSED_100);
         }},
    {.name = "KnockOut",
     .elements = direct("doom", "per", OTHER, action("KnockOut")),
     .opponent = {.hp = 37},
     .opponentHp = 0,
     .technical = {"[-1] health points before ko: 37/80", "[-1] ko result: -37", "[-1] health points after ko: 0/80"},
     .more = [](const TurnFixture& f) { EXPECT_TRUE(f.opponent->isDead); }},
};

class RuleTurnsTest : public TurnTable {};

TEST_P(RuleTurnsTest, PlaysAsWorkedOut) {
    playRow();
}

INSTANTIATE_TEST_SUITE_P(Conditions, RuleTurnsTest, testing::ValuesIn(CONDITIONS), rowName);
INSTANTIATE_TEST_SUITE_P(Triggers, RuleTurnsTest, testing::ValuesIn(TRIGGERS), rowName);
INSTANTIATE_TEST_SUITE_P(Actions, RuleTurnsTest, testing::ValuesIn(ACTIONS), rowName);

/// The five kinds of damage over time, which hurt only in their target's own turns.
struct TickRow {
    const char* action;
    const char* kind;
};
void PrintTo(const TickRow& row, std::ostream* out) {
    *out << row.action << ", written " << row.kind;
}

class DamageOverTimeTest : public TurnFixture, public testing::WithParamInterface<TickRow> {};

TEST_P(DamageOverTimeTest, HurtsInTheTargetsOwnTurn) {
    const std::string key = "sear|pip-1|ozz-1";
    describe("fx", effect("cont_1", OTHER, R"(id="sear" type="debuff")",
                          action(GetParam().action, {"α=10"}) + "<continuous type=\"round\" count=\"2\"/>"));
    describe("wait", "");
    kernel::ActionVO& fx = skill(*player, "fx");
    kernel::ActionVO& wait = skill(*opponent, "wait");
    start();

    play(*player, &fx);
    EXPECT_EQ(opponent->getCurrentHP(), 80) << "nothing in the player's turn";
    EXPECT_TRUE(opponent->isBurningArray().empty());

    play(*opponent, &wait, std::nullopt, false);
    const std::string kind = GetParam().kind;
    EXPECT_EQ(opponent->getCurrentHP(), 72) << "80 × 10 / 100 × -1";
    EXPECT_TRUE(wrote("health points before " + kind + ": 80/80", -1, 1));
    EXPECT_TRUE(wrote(kind + " result: -8", -1, 1));
    EXPECT_TRUE(wrote("health points after " + kind + ": 72/80", -1, 1));
    EXPECT_EQ(opponent->isBurningArray(), std::vector<std::string>{key});
    EXPECT_EQ(draws(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamageOverTimeTest,
                         testing::Values(TickRow{"Burn", "burn"}, TickRow{"Hypothermia", "hypothermia"},
                                         TickRow{"Impale", "impale"}, TickRow{"Electrocute", "electrocute"},
                                         TickRow{"Hermorrhage", "hermorrhage"}),
                         [](const auto& row) { return std::string(row.param.action); });

}  // namespace
}  // namespace impact::test

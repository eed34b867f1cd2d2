#include <gtest/gtest.h>

#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "rows.h"

// How long lasting effects work, over whole rounds. Pip's skill "fx" puts "sear" on Ozz, which takes 0.05 × 80 = 4
// health points each time it applies; Pip's "rest" and Ozz's "wait" do nothing.

namespace impact::test {
namespace {

constexpr auto KEY = "sear|pip-1|ozz-1";

class ContinuityTurnsTest : public TurnFixture {
protected:
    void lasting(const std::string& type, int count, const std::string& phase = "cont_4") {
        describe("fx", TurnFixture::effect(phase, OTHER, R"(id="sear" type="debuff")",
                                           formula("ContinuousDamage") + "<continuous type=\"" + type + "\" count=\"" +
                                               std::to_string(count) + "\"/>"));
        describe("rest", "");
        describe("wait", "");
        fx = &skill(*player, "fx");
        rest = &skill(*player, "rest");
        wait = &skill(*opponent, "wait");
        start();
    }

    /// One round: Pip plays the action, then Ozz waits. Returns Ozz's health after each of the two turns.
    std::pair<double, double> round(kernel::ActionVO* pipsAction) {
        play(*player, pipsAction);
        const double afterPip = opponent->getCurrentHP();
        play(*opponent, wait, std::nullopt, false);
        return {afterPip, opponent->getCurrentHP()};
    }

    kernel::ActionVO* fx = nullptr;
    kernel::ActionVO* rest = nullptr;
    kernel::ActionVO* wait = nullptr;
};

using Health = std::pair<double, double>;

// It applies in Pip's turn, in Ozz's next (count 1), in Pip's following (still 1) and in Ozz's after that (2), and
// leaves at the end of that turn.
TEST_F(ContinuityTurnsTest, ARoundEffectCountsTheTurnsOfTheMonsterItWorksOn) {
    lasting("round", 2);
    EXPECT_EQ(round(fx), Health(76, 72));
    EXPECT_EQ(round(rest), Health(68, 64));
    EXPECT_EQ(effectOf(KEY), nullptr);
    EXPECT_EQ(round(rest), Health(64, 64));
}

TEST_F(ContinuityTurnsTest, UsingTheSkillAgainRestartsTheSameRoundEffect) {
    lasting("round", 2);
    round(fx);
    const kernel::CombatEffect* first = effectOf(KEY);
    ASSERT_NE(first, nullptr);
    const auto index = first->getEffectIndex();

    EXPECT_EQ(round(fx), Health(68, 64));
    EXPECT_EQ(effectOf(KEY), first);
    EXPECT_GT(first->getEffectIndex(), index);
    EXPECT_EQ(round(rest), Health(60, 56)) << "two more turns of Ozz from the second use";
    EXPECT_EQ(effectOf(KEY), nullptr);
}

// Ozz's third turn sets its count to 3, which Pip's following turn still sees.
TEST_F(ContinuityTurnsTest, AnEveryXRoundsEffectAppliesWhileItsCountIsAMultiple) {
    lasting("every_X_rounds", 3);
    EXPECT_EQ(round(fx), Health(80, 80));
    EXPECT_EQ(round(rest), Health(80, 80));
    EXPECT_EQ(round(rest), Health(80, 76));
    EXPECT_EQ(round(rest), Health(72, 72));
    EXPECT_NE(effectOf(KEY), nullptr);
}

// It applies from the second use in a row, and ends when Pip plays something else; its index stays.
TEST_F(ContinuityTurnsTest, AContinuousUseEffectLastsWhileTheSkillIsRepeated) {
    lasting("continuous_use", 3);
    EXPECT_EQ(round(fx), Health(80, 80));
    const kernel::CombatEffect* effect = effectOf(KEY);
    ASSERT_NE(effect, nullptr);
    const auto index = effect->getEffectIndex();

    EXPECT_EQ(round(fx), Health(76, 72));
    EXPECT_EQ(effectOf(KEY), effect);
    EXPECT_EQ(effect->getEffectIndex(), index);
    EXPECT_EQ(round(rest), Health(72, 72));
    EXPECT_EQ(effectOf(KEY), nullptr);
}

// In a phase before the skill's own, the effect of the repeated skill is first applied with the queue of the turn,
// then reused by the skill, which puts it back into the queue, and applied once more. Nothing flags a
// continuous-use effect as applied in the turn, unlike a round effect, so Ozz takes its 4 twice in Pip's turn.
TEST_F(ContinuityTurnsTest, AnEarlyContinuousUseEffectAppliesTwiceInTheTurnThatRepeatsTheSkill) {
    lasting("continuous_use", 3, "per");
    EXPECT_EQ(round(fx), Health(80, 80));
    EXPECT_EQ(round(fx), Health(72, 68));
    EXPECT_EQ(round(rest), Health(68, 68));
    EXPECT_EQ(effectOf(KEY), nullptr);
}

}  // namespace
}  // namespace impact::test

#include "gui/components/generic/combat/ActionComponent.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using kernel::ActionVO;

/// A skill with charges and a cooldown of three rounds, played in round 0.
Ref<ActionVO> cooledSkill(int charges) {
    auto action = make<ActionVO>();
    action->uid = "Ember";
    action->source = make<kernel::ActionAndEffectSourceVO>(
        kernel::ActionAndEffectSourceVO::Fields{.id = "Ember",
                                                .atlasName = "monsterdetails/skill",
                                                .atlasNameDisabled = "monsterdetails/skill_grey",
                                                .textureName = "Ember",
                                                .activityCharges = charges});
    action->maxCooldown = 3;
    action->useIt();
    return action;
}

class ActionSlotTest : public support::GuiFixture {
protected:
    ActionSlotTest() {
        slot->setSize(50, 50);
        layers->screenLayer().addChild(*slot);
    }

    Ref<ActionComponent> slot = make<ActionComponent>();
};

TEST_F(ActionSlotTest, TheColouredIconShowsTheShareOfTheCooldownThatHasPassed) {
    const auto action = cooledSkill(3);
    struct Case {
        int round;
        double colouredHeight;
    };
    slot->setAction(action);
    for (const Case& each : {Case{1, 50.0 / 3}, Case{2, 50.0 * 2 / 3}, Case{3, 50}}) {
        SCOPED_TRACE(each.round);
        action->setCombatRound(each.round);
        action->validateNowIfNeeded();
        advance(0);
        EXPECT_NEAR(slot->colouredHeight(), each.colouredHeight, 1e-9);
        EXPECT_TRUE(slot->colouredVisible()) << "charges are left, so the share shows";
    }
    slot->setIsEnabled(false);
    EXPECT_FALSE(slot->colouredVisible()) << "a disabled slot is grey";
}

TEST_F(ActionSlotTest, AnotherActionLeavesTheSlotFollowingOnlyTheNewOne) {
    const auto first = cooledSkill(3);
    const auto second = cooledSkill(1);
    slot->setAction(first);
    slot->setAction(second);
    EXPECT_EQ(first->radio.numCallbacks(), 0);
    EXPECT_EQ(second->radio.numCallbacks(), 1);
    second->setCombatRound(1);
    second->validateNowIfNeeded();
    EXPECT_FALSE(slot->colouredVisible()) << "its only charge is used";
}

}  // namespace
}  // namespace gui

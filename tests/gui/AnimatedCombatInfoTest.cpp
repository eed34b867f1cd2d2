#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using kernel::CombatInfoTypeE;
using kernel::CombatMonsterVO;

class AnimatedCombatInfoTest : public support::GuiFixture {
protected:
    AnimatedCombatInfoTest() {
        layers->interactionLayer().addChild(*info);
        advance(50);
    }

    void raise(CombatInfoTypeE kind, const std::string& link) {
        info->addInfo(kind, link, 0, {"12"}, numbers::NOT_SET);
    }
    int playing() const { return static_cast<int>(info->playing().size()); }

    Ref<AnimatedCombatInfoComponent> info = make<AnimatedCombatInfoComponent>();
};

TEST_F(AnimatedCombatInfoTest, TextsOfOneMonsterFollowEachOtherASecondApart) {
    for (int i = 0; i < 3; ++i) raise(CombatInfoTypeE::DAMAGE, CombatMonsterVO::OPPONENT_SLOT);
    advance(200);
    EXPECT_EQ(playing(), 0);
    advance(100);
    EXPECT_EQ(playing(), 1);
    advance(1000);
    EXPECT_EQ(playing(), 2);
    advance(1000);
    EXPECT_EQ(playing(), 3);
}

TEST_F(AnimatedCombatInfoTest, TextsOfBothMonstersPlaySideBySide) {
    raise(CombatInfoTypeE::DAMAGE, CombatMonsterVO::PLAYER_SLOT);
    raise(CombatInfoTypeE::HEAL, CombatMonsterVO::OPPONENT_SLOT);
    advance(300);
    ASSERT_EQ(playing(), 2);
    EXPECT_LT(info->playing()[0]->x(), info->playing()[1]->x());
}

TEST_F(AnimatedCombatInfoTest, ATapRemovesOnlyTheTextsThatATapMayEnd) {
    raise(CombatInfoTypeE::GO, "");
    raise(CombatInfoTypeE::DAMAGE, CombatMonsterVO::PLAYER_SLOT);
    advance(300);
    ASSERT_EQ(playing(), 2);
    tapOn(*info->playing()[0]);
    EXPECT_EQ(playing(), 1);
}

TEST_F(AnimatedCombatInfoTest, AOnePulseTextLeavesAfterItsFade) {
    raise(CombatInfoTypeE::DODGE, CombatMonsterVO::PLAYER_SLOT);
    advance(300);
    ASSERT_EQ(playing(), 1);
    advance(500 + 2000 + 200);
    EXPECT_EQ(playing(), 0);
}

}  // namespace
}  // namespace gui

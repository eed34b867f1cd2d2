/*
 * Checks how a list of monster attributes turns into tiles, each with a counter for the value and
 * a callout that spells it out. The fixture builds attributes with a known value and hands them to
 * a LayerList, which makes its tiles from the data. A tile's counter and callout are read only
 * after the list has been validated.
 */
#include "gui/components/common/RewardCounter.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/monster/AttributeProvider.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class AttributeProviderTest : public support::GuiFixture {
protected:
    AttributeProviderTest() { addTexts("callouts", "attribute_luck=Luck {0}\nattribute_health=Health {0}"); }

    // With level 1 and nothing added per level, the value rests on base and factor alone: 20 with
    // factor 1.5 gives 30, and a factor of NOT_SET leaves the base of 12.7 as it is.
    static Ref<kernel::MonsterAttributeVO> attribute(const char* kind, double base, double factor) {
        auto made = make<kernel::MonsterAttributeVO>(kind);
        made->monsterBase = base;
        made->monsterAddPerLevel = 0;
        made->monsterLevel = 1;
        made->factor = factor;
        return made;
    }

    AttributeProvider& providerAt(int index) const { return dynamic_cast<AttributeProvider&>(list->providerAt(index)); }

    Ref<LayerList> list =
        make<LayerList>(&LayerList::provide<AttributeProvider>, AttributeProvider::LAYERS, VerticalLayout{.gap = 5});
};

TEST_F(AttributeProviderTest, TheTileCountsTheValueRoundedDownAndExplainsItUnrounded) {
    const auto luck = attribute("luck", 12.7, numbers::NOT_SET);
    const auto health = attribute("health", 20, 1.5);
    list->setData({luck, health});
    stage->addChild(*list);
    list->validate();
    EXPECT_EQ(providerAt(0).counter()->shownText(), "12");
    EXPECT_EQ(providerAt(1).counter()->shownText(), "30");
    const auto* callout = dynamic_cast<LayoutGroupCallout*>(providerAt(0).counter()->parent());
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->callout(), "Luck 12.7");
    const auto* healthCallout = dynamic_cast<LayoutGroupCallout*>(providerAt(1).counter()->parent());
    ASSERT_NE(healthCallout, nullptr);
    EXPECT_EQ(healthCallout->callout(), "Health 30");

    // A factor leaves a trace of binary arithmetic in the value, which the player is not shown.
    const auto noisy = attribute("luck", 12, 1.35);
    list->setData({noisy});
    list->validate();
    // 12 times 1.35 is 16.2: the counter drops the fraction, the callout keeps it.
    EXPECT_EQ(providerAt(0).counter()->amount(), 16);
    callout = dynamic_cast<LayoutGroupCallout*>(providerAt(0).counter()->parent());
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->callout(), "Luck 16.2");

    // The same attribute object goes in again with a new factor, so the tile must show 20 times 2
    // and not the 30 from before.
    health->factor = 2;
    list->setData({luck, health});
    list->validate();
    EXPECT_EQ(providerAt(1).counter()->amount(), 40);
}

TEST_F(AttributeProviderTest, AProviderWithoutACounterWithdrawsNothing) {
    auto provider = make<AttributeProvider>();
    provider->setVo(attribute("luck", 1, 1));
    // This provider was never laid out and so has no counter: withdrawing and destroying must both
    // cope with that.
    provider->unregisterRewardAnimationParticipants();
    provider->destructor();
    EXPECT_EQ(provider->counter(), nullptr);
}

}  // namespace
}  // namespace gui

/*
 * Puts a single bonus day into a layered list and checks which picture layer, marks and texts its
 * provider shows. Each check goes through one helper that builds the day, hands it to the list and
 * lays the list out before returning the provider.
 */
#include "gui/components/core/LayerList.h"
#include "gui/components/items/BonusRewardProvider.h"
#include "kernel/vo/common/BonusRewardsVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class ListItemsTest : public support::GuiFixture {
protected:
    // The keys end in 3 to match the day number that showDay passes.
    ListItemsTest() { addTexts("dailyBonus", "title_3=Third day\ndescription_3=A chest awaits you."); }

    BonusRewardProvider& showDay(const std::string& picture, bool today, bool achieved) {
        auto day = make<kernel::BonusRewardsVO>(picture, 3, std::vector<Ref<kernel::RewardVO>>{});
        // Both flags are set before the list gets the day, so its layout already sees them.
        day->today = today;
        day->achieved = achieved;
        list->setData({day});
        list->validate();
        return dynamic_cast<BonusRewardProvider&>(list->providerAt(0));
    }

    Ref<LayerList> list =
        layers->interactionLayer().add<LayerList>(controls::centered(), &LayerList::provide<BonusRewardProvider>,
                                                  BonusRewardProvider::LAYERS, controls::HorizontalLayout{.gap = 5});
};

TEST_F(ListItemsTest, ABonusDayShowsItsPictureOnlyInTheLayerOfItsAtlas) {
    auto& hud = showDay("hud/icons/icon_gold", true, false);
    EXPECT_EQ(hud.hudPicture()->textureName(), "hud/icons/icon_gold");
    EXPECT_EQ(hud.monsterPicture()->textureName(), "");
    EXPECT_TRUE(hud.outlined());
    EXPECT_FALSE(hud.checked());
    EXPECT_EQ(hud.dayText(), "Day 3");
    // The callout joins the day's title and description with a line break.
    EXPECT_EQ(hud.calloutText(), "Third day\nA chest awaits you.");
    screenshot("bonus-day");

    auto& other = showDay("chests/chest_rare", false, true);
    // This path starts with neither "hud/" nor the item layer's atlas, so both pictures stay
    // empty.
    EXPECT_EQ(other.hudPicture()->textureName(), "");
    EXPECT_EQ(other.itemPicture()->textureName(), "");
    EXPECT_TRUE(other.checked());
}

}  // namespace
}  // namespace gui

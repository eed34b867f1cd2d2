/*
 * Puts a single chamber slot widget on the stage, without a module or screen, and checks its
 * texts, textures, bar and price for the states of a slot. Each test prepares a slot and hands it
 * to show(). A later change of the slot reaches the widget as time advances, so the tests advance
 * the clock and validate again before they read it.
 */
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/text/MultiLineLabel.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class ChamberSlotComponentTest : public support::GuiFixture {
protected:
    ChamberSlotComponentTest() { addTexts("chamber", "info_4=Reach level 8 to open this slot"); }

    // Takes null for a widget without a slot. The widget is validated here, so its getters can be
    // read at once, and it is held in a member so that a test can go on using it.
    ChamberSlotComponent& show(kernel::ChamberSlotVO* slot) {
        widget = make<ChamberSlotComponent>(slot);
        stage->addChild(*widget);
        widget->validate();
        return *widget;
    }

    Ref<kernel::ChestVO> chest(kernel::RarityE rarity, int waitTotal) const {
        auto made = make<kernel::ChestVO>();
        made->setRarity(rarity);
        made->setLevel(2);
        made->waitTotal = waitTotal;
        return made;
    }

    Ref<ChamberSlotComponent> widget;
};

TEST_F(ChamberSlotComponentTest, AnEmptyWidgetAndALockedSlotShowNoChestAndNoPrice) {
    auto& empty = show(nullptr);
    EXPECT_EQ(empty.backgroundTexture(), "hud/bkg/chest_lock");
    EXPECT_EQ(empty.bar().style(), "tp_locked");
    EXPECT_EQ(empty.stateText(), "Empty");
    EXPECT_FALSE(empty.priceShown());

    // The id picks the text: slot 4 shows info_4. The true makes the slot a locked one.
    const auto locked = make<kernel::ChamberSlotVO>(4, true);
    empty.setSlot(locked);
    empty.validate();
    EXPECT_EQ(empty.stateText(), "Locked");
    const auto* info = find<MultiLineLabel>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text(), "Reach level 8 to open this slot");
}

TEST_F(ChamberSlotComponentTest, ACollectedChestLeavesItsOpenedPictureBehind) {
    const auto slot = make<kernel::ChamberSlotVO>(1);
    slot->setChest(chest(kernel::RarityE::RARE, 600));
    slot->chest()->setOpen(true);
    auto& shown = show(slot);
    EXPECT_EQ(shown.stateText(), "Open!");
    EXPECT_FALSE(shown.priceShown());

    // With its chest gone the slot reads as empty, but the widget keeps the colour of the rare
    // chest it held and shows the open picture. A widget that held none has chest_lock behind it
    // instead.
    slot->setChest(nullptr);
    advance(200);  // The slot's radio.
    shown.validate();
    EXPECT_EQ(shown.chestTexture(), "hud/icons/icon_treasure_yel_open");
    EXPECT_EQ(shown.backgroundTexture(), "hud/bkg/chest_yel");
    EXPECT_EQ(shown.stateText(), "Empty");
    EXPECT_DOUBLE_EQ(shown.bar().current(), 0);
    EXPECT_FALSE(shown.priceShown());
}

TEST_F(ChamberSlotComponentTest, AWaitingChestInTheTemporarySlotShowsItsWholeWaitAndItsPrice) {
    const auto slot = make<kernel::ChamberSlotVO>(kernel::ChamberSlotVO::TEMPORARY_ID);
    // No wait is set on this chest, so its bar stays at 0 and the price covers all 3600 seconds.
    slot->setChest(chest(kernel::RarityE::COMMON, 3600));
    auto& shown = show(slot);
    EXPECT_DOUBLE_EQ(shown.bar().current(), 0);
    EXPECT_TRUE(shown.priceShown());
    EXPECT_EQ(shown.priceText(), std::to_string(kernel::BalanceUtils::calculateSkipTimePremiumAmount(3600)));
    screenshot("chamber-slot-waiting");
}

TEST_F(ChamberSlotComponentTest, AnUnlockingChestCountsDownAndThenOffersToOpen) {
    const auto slot = make<kernel::ChamberSlotVO>(1);
    slot->free = true;
    slot->setChest(chest(kernel::RarityE::EPIC, 120));
    // 100 of 120 seconds are left, so the bar starts at 20/120. After 30 seconds 70 are left and
    // it stands near 50/120, which the check below asks to be more than the start.
    slot->chest()->setWait(100);
    auto& shown = show(slot);
    const auto before = shown.stateText();
    EXPECT_TRUE(shown.priceShown());
    advance(30'000);
    shown.validate();
    EXPECT_NE(shown.stateText(), before);
    EXPECT_GT(shown.bar().current(), 20.0 / 120);
    screenshot("chamber-slot-unlocking");

    // Together with the 30 seconds before, 105 seconds have passed, more than the 100 of the wait.
    advance(75'000);
    shown.validate();
    EXPECT_EQ(shown.stateText(), "Open!");
    EXPECT_FALSE(shown.priceShown());
}

TEST_F(ChamberSlotComponentTest, PlacesItsBarByItsSizeAndPadding) {
    widget = make<ChamberSlotComponent>();
    widget->setSize(75, 80);
    widget->paddingBottom = 18;
    stage->addChild(*widget);
    widget->validate();
    // The bar is 4 narrower than the widget's 75, and its top lies at the height less the bottom
    // padding: 80 - 18 = 62.
    EXPECT_EQ(widget->bar().width(), 71);
    EXPECT_EQ(widget->bar().height(), 16);
    EXPECT_EQ(widget->bar().y(), 62);
}

}  // namespace
}  // namespace gui

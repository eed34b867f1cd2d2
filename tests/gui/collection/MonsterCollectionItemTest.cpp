/*
 * Checks how a collection card, the frame with its action buttons and the screen that joins them
 * follow the state of a monster entry. entry() builds that state from an ownership, an optional
 * offer and its unlock level, and show() draws a single card from it. Several cases then change
 * the monster or the player, let time pass and expect the same card or frame to follow without
 * being given new data. The last two cases run the whole screen, where a tap leads from a card to
 * its frame.
 */
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/monster/MonsterItemRenderer.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/controls/Callout.h"
#include "platform/runtime/Xml.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

using kernel::CurrencyE;
using kernel::OwnershipE;

class MonsterCollectionItemTest : public support::GuiFixture {
protected:
    MonsterCollectionItemTest() {
        // Zapkit gets no file here, which makes it the monster without content in the cases below.
        for (const char* sku : {"Cindercub", "Puddlefin", "Sproutle"})
            writePackageFile(std::string("data/xml/monsters/") + sku + ".xml", "<monster/>");
        addTexts("callouts", "monsterUnavailable=Not here yet");
        // Level 3 lies between the unlock levels in use: an offer at 2 is open to this player, one
        // at 5 is locked.
        person->setLevel(3);
    }

    // With unlockLevel 0 the entry has no product, so a free monster's card shows no price and its
    // frame no action. Otherwise it gets an offer at 120 in the given currency, and the level
    // restriction sits on the offer's one item, not on the product.
    Ref<CollectionEntry> entry(const std::string& sku, OwnershipE owner, int unlockLevel = 0,
                               CurrencyE currency = CurrencyE::FREE) const {
        auto made = make<CollectionEntry>();
        made->monster = support::sampleMonster(sku, owner);
        if (unlockLevel == 0) return made;
        made->product = make<kernel::ProductVO>(sku + "-offer");
        made->product->setTag("monster");
        made->product->setPrice(make<kernel::BalanceVO>(currency, 120));
        auto item = make<kernel::ProductItemVO>("monster", sku, 1, user.get());
        item->levelRestriction().setUnlockLevel(unlockLevel);
        made->product->addItem(*item);
        return made;
    }

    // Validates at once, so textures and texts can be read straight after the call. A second call
    // replaces the renderer member but does not take the earlier card off the stage.
    MonsterCollectionItemRenderer& show(CollectionEntry& shown) {
        renderer = make<MonsterCollectionItemRenderer>();
        renderer->setPosition(20, 20);
        stage->addChild(*renderer);
        renderer->setData(&shown);
        renderer->validate();
        return *renderer;
    }

    // Must be declared before user, which is built from it. The tests raise the level through this
    // object, and the offers' restrictions see it through the user.
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<MonsterCollectionItemRenderer> renderer;
};

TEST_F(MonsterCollectionItemTest, ALevelLockedFreeMonsterIsGreyLockedAndPricedInGrey) {
    const auto locked = entry("Puddlefin", OwnershipE::FREE, 5);
    auto& item = show(*locked);
    auto& parts = item.parts();
    EXPECT_EQ(parts.avatarTexture(), "monstercards/grey/" + locked->monster->textureName());
    EXPECT_EQ(parts.rarityTexture(), "hud/bkg_grey/mf_yel_back");
    EXPECT_EQ(parts.elementTexture(), "hud/icons_grey/icon_element_fire");
    EXPECT_EQ(parts.cornerTexture(), "hud/icons/lock_icon");
    EXPECT_EQ(parts.trainingBar()->style(), "tp_locked");
    // A locked card fills the bar instead of showing progress; after the unlock below the same bar
    // drops to 0.5.
    EXPECT_DOUBLE_EQ(parts.trainingBar()->current(), 1);
    EXPECT_FALSE(parts.healthBar()->visible());
    EXPECT_TRUE(item.priceShown());
    EXPECT_EQ(item.priceTexture(), "hud/frg_grey/pricelabel_quorbite");
    EXPECT_EQ(item.priceText(), "120");

    // Once the player's level unlocks it, the bar shows the progress and the arrow replaces the lock.
    person->setLevel(5);
    locked->monster->setLevel(2);
    // No setData follows, so the card has to notice the change through the entry it already holds.
    // The player's level 5 equals the unlock level 5, so this also shows that reaching the limit
    // is enough.
    advance(200);
    item.validate();
    EXPECT_EQ(parts.cornerTexture(), "hud/frg/mf_arrow_blue");
    EXPECT_DOUBLE_EQ(parts.trainingBar()->current(), 0.5);
    EXPECT_EQ(item.priceTexture(), "hud/frg/pricelabel_quorbite");
}

TEST_F(MonsterCollectionItemTest, AMissingMonsterIsBlackAndAnOwnOneWithAHintPulsesOutsideTutorials) {
    const auto missing = entry("Zapkit", OwnershipE::FREE);
    auto& item = show(*missing);
    EXPECT_EQ(item.parts().avatarTexture(), "monstercards/black/" + missing->monster->textureName());
    EXPECT_EQ(item.parts().cornerTexture(), "hud/icons/lock_icon");
    EXPECT_FALSE(item.parts().rarityFrame()->isEnabled());
    EXPECT_FALSE(item.priceShown());
    // Copied before the redraw, so that the later comparison is with the old id. A monster not
    // owned must get another id on redraw, while the own one below is expected to have an id made
    // from its sku.
    const std::string firstId = item.parts().background()->highlightId();
    missing->monster->invalidate();
    advance(200);
    item.validate();
    EXPECT_NE(item.parts().background()->highlightId(), firstId);

    const auto hinted = entry("Cindercub", OwnershipE::USER);
    hinted->monster->setEquipmentHint(true);
    // Settles the hint on the monster before the card is made, so the first draw already has it.
    hinted->monster->validateNowIfNeeded();
    auto& own = show(*hinted);
    EXPECT_TRUE(own.pulsing());
    EXPECT_TRUE(own.parts().healthBar()->visible());
    EXPECT_EQ(own.parts().background()->highlightId(), "MONSTER_COLLECTION_PROVIDER_Cindercub");
    hinted->tutorial = true;
    // Taking the data away first makes the next call a real change of value, although it passes
    // the same entry, so the card reads the tutorial flag afresh.
    own.setData(nullptr);
    own.setData(hinted);
    own.validate();
    EXPECT_FALSE(own.pulsing());
}

// A monster that the player has not got yet shows no health bar, and its power stood at the top of the card, where
// the ribbon of a new one covered it.
TEST_F(MonsterCollectionItemTest, TheRibbonOfANewMonsterLeavesItsPowerInSight) {
    // Unlock level 2 is below the player's 3, so the monster is unlocked but not owned.
    const auto shown = entry("Sproutle", OwnershipE::FREE, 2);
    shown->showNew = true;
    show(*shown);
    advance(200);
    const auto faults = support::findLayoutFaults(*stage, support::BundleKeys());
    EXPECT_TRUE(faults.empty()) << support::describe(faults);
}

TEST_F(MonsterCollectionItemTest, BuyingTurnsTheItemIntoAnOwnMonstersItem) {
    const auto bought = entry("Sproutle", OwnershipE::FREE, 2, CurrencyE::PREMIUM);
    auto& item = show(*bought);
    EXPECT_EQ(item.priceIconTexture(), "hud/icons/icon_gold");
    bought->monster->ownership = OwnershipE::USER;
    // The ownership field is written directly, so the change has to be announced. The product
    // stays on the entry, which means the price must vanish because of the ownership alone.
    bought->monster->invalidate();
    advance(200);
    item.validate();
    EXPECT_FALSE(item.priceShown());
    EXPECT_EQ(item.parts().avatarTexture(), "monstercards/default/" + bought->monster->textureName());
    EXPECT_EQ(item.parts().rarityTexture(), "hud/bkg/mf_yel_back");
    EXPECT_TRUE(item.parts().healthBar()->visible());
}

TEST_F(MonsterCollectionItemTest, TheFrameShowsOnlyThePriceOfItsMonsterAndFollowsItsTraining) {
    auto premium = entry("Puddlefin", OwnershipE::FREE, 2, CurrencyE::PREMIUM);
    auto free = entry("Sproutle", OwnershipE::FREE, 2, CurrencyE::FREE);
    auto held = make<MonsterCollectionFrame>();
    stage->addChild(*held);
    held->setVo(premium);
    held->validate();
    ASSERT_NE(held->buyButton(), nullptr);
    // Reuses the frame that showed the premium price: a tag left over from it would appear as a
    // second entry in kinds.
    held->setVo(free);
    held->validate();
    std::vector<std::string> kinds;
    for (auto* tag : held->buyButton()->tags()) kinds.push_back(tag->resource());
    EXPECT_EQ(kinds, std::vector<std::string>{"free"});

    const auto noProduct = entry("Cindercub", OwnershipE::FREE);
    EXPECT_DOUBLE_EQ(MonsterCollectionFrame::roomBelow(*noProduct), 5);
    held->setVo(noProduct);
    EXPECT_TRUE(held->shownActions().empty());

    const auto own = entry("Cindercub", OwnershipE::USER);
    // At full health the heal button stays in the frame but is disabled.
    own->monster->setHP(own->monster->MAXHP());
    held->setVo(own);
    held->validate();
    EXPECT_EQ(held->shownActions(), std::vector<std::string>{"heal"});
    EXPECT_FALSE(held->healButton()->isEnabled());
    // Full training adds the upgrade button to a frame that is already open, with no new setVo.
    own->monster->setTrainingProgress(1);
    advance(200);
    EXPECT_EQ(held->shownActions(), (std::vector<std::string>{"heal", "upgrade"}));
    // The second button stands low enough that its price tags keep clear of the first, with air between.
    EXPECT_DOUBLE_EQ(MonsterCollectionFrame::roomBelow(*own), 65);
}

TEST_F(MonsterCollectionItemTest, TappingAMonsterWithoutContentExplainsAndOpensNoFrame) {
    auto screen = make<MonsterCollectionScreen>(false);
    screen->setSize(stage->stageWidth(), stage->stageHeight());
    stage->addChild(*screen);
    screen->setUser(user);
    screen->validate();
    // The screen keeps the order it is given, so renderer 0 is Zapkit although the player owns the
    // other one.
    screen->setMonsters({entry("Zapkit", OwnershipE::FREE), entry("Cindercub", OwnershipE::USER)});
    screen->validate();
    frames(2);
    auto& grid = screen->grid();
    ASSERT_EQ(grid.renderers().size(), 2U);
    tapOn(*grid.renderers()[0]);
    EXPECT_NE(findText("Not here yet"), nullptr);
    EXPECT_EQ(screen->selected(), nullptr);

    tapOn(*grid.renderers()[1]);
    settle();
    ASSERT_NE(screen->selected(), nullptr);
    EXPECT_EQ(screen->selected()->monster->sku(), "Cindercub");
    screenshot("monster-collection-frame");
}

TEST_F(MonsterCollectionItemTest, ACardNearTheBottomScrollsTheGridUntilItsButtonsShow) {
    auto screen = make<MonsterCollectionScreen>(false);
    screen->setSize(stage->stageWidth(), stage->stageHeight());
    stage->addChild(*screen);
    screen->validate();
    std::vector<Ref<CollectionEntry>> entries;
    // Each monster is owned and fully trained, so its frame needs room for both heal and upgrade.
    for (int index = 0; index < 12; ++index) {
        auto own = entry("Cindercub", OwnershipE::USER);
        own->monster->setTrainingProgress(1);
        entries.push_back(own);
    }
    screen->setMonsters(entries);
    frames(2);
    auto& grid = screen->grid();
    auto& low = *grid.renderers().at(4);
    // Measured before the tap, while the grid is unscrolled; afterwards the card has moved up by
    // the very distance under test.
    const double bottom = grid.globalToLocal(low.localToGlobal({0, low.height()})).y;
    // Has to agree with what roomBelow() gives for an own monster with two buttons.
    constexpr double ROOM_FOR_TWO_BUTTONS = 65;
    // Without this the card's buttons would fit already and no scroll would be due.
    ASSERT_GT(bottom + ROOM_FOR_TWO_BUTTONS, grid.height());
    tapOn(low);
    advance(2000);
    // The grid scrolls just far enough. With a grid 300 high and a card ending at 280, the buttons
    // would reach 345, so the position would be 45.
    EXPECT_NEAR(grid.verticalScrollPosition(), bottom + ROOM_FOR_TWO_BUTTONS - grid.height(), 0.5);
}

}  // namespace
}  // namespace gui

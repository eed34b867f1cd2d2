#include "gui/GUINotifications.h"
#include "gui/components/chest/ChamberScreen.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/chest/ChestPopup.h"
#include "gui/components/chest/ChestRewardProvider.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/chest/ChestOpeningScreenMediator.h"
#include "gui/view/core/ScreenMediator.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using K = kernel::KernelNotifications;

class ChamberModule final : public mvc::Module {
public:
    explicit ChamberModule(DisplayLayers& layers) : Module("MODULE_CHAMBER"), layers_(layers) {}

private:
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mediate<ScreenMediator>(layers_->screenLayer());
        mapChestCommands(*this);
    }

    Ref<DisplayLayers> layers_;
};

class ChamberTest : public support::GuiFixture {
protected:
    ChamberTest() {
        addTexts("ui",
                 "chestRarity_1=Uncommon chest\nchestRarity_2=Rare chest\nchestStartPossibleHint=Start it now.\n"
                 "otherChestRunningHint=Another chest is unlocking.\nchamberFullHint=No room.\n"
                 "startDecrypt=Start\ndecryptInstantly=Open now");
        messages->watch(K::REQUEST_CHAMBER, K::RELEASE_LOADER, K::OPEN_CHEST_CHECK, K::TUTORIAL_CHAMBER_SCREEN);
        messages->watchInside(*chamber, GUINotifications::SHOW_CHEST_OPENING_SCREEN);
        chamber->send(GUINotifications::ADD_SCREEN, {"home", make<LayoutGroup>()});
        advance(0);
    }

    Ref<kernel::ChamberSlotVO> slot(int id, kernel::RarityE rarity, bool open = false, bool canStart = false) {
        auto slot = make<kernel::ChamberSlotVO>(id);
        slot->free = true;
        auto chest = make<kernel::ChestVO>();
        chest->setRarity(rarity);
        chest->setLevel(3);
        chest->waitTotal = 3600;
        slot->setChest(chest);
        chest->setOpen(open);
        slot->setCanStart(canStart);
        return slot;
    }

    ChamberScreen& show(const kernel::ChamberMap& slots) {
        chamber->send(GUINotifications::SHOW_CHAMBER_SCREEN);
        advance(0);
        auto* screen = find<ChamberScreen>();
        if (!screen) throw std::runtime_error("No chamber screen");
        messages->sendKernel(K::RESPONSE_USER, user.get());
        messages->sendKernel(K::RESPONSE_CHAMBER, slots);
        chamber->send(GUINotifications::HIDE_LOADER);
        advance(1500);
        return *screen;
    }

    Ref<ChamberModule> chamber = make<ChamberModule>(*layers);
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
};

TEST_F(ChamberTest, OnlyFreeUnlockedSlotsAreListedInOrderAndEachTapGoesItsWay) {
    kernel::ChamberMap slots;
    slots.set(2, slot(2, kernel::RarityE::RARE, true));
    slots.set(0, slot(0, kernel::RarityE::UNCOMMON, false, true));
    slots.set(1, slot(1, kernel::RarityE::RARE));
    slots.set(3, make<kernel::ChamberSlotVO>(3, true));
    slots.get(3)->free = true;
    slots.set(7, slot(7, kernel::RarityE::RARE));
    slots.get(7)->free = false;
    auto& screen = show(slots);
    EXPECT_EQ(messages->count(K::REQUEST_CHAMBER), 1);
    EXPECT_GE(messages->count(K::TUTORIAL_CHAMBER_SCREEN), 1);
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "chamber");
    std::vector<int> ids;
    for (const auto& listed : screen.slots()) ids.push_back(listed->id());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    screenshot("chamber");

    messages->sendKernel(K::RESPONSE_CHAMBER, kernel::ChamberMap());
    EXPECT_EQ(screen.slots().size(), 3u) << "the list is built once";

    tapOn(*screen.slotView(*slots.get(2)));
    EXPECT_EQ(messages->count(GUINotifications::SHOW_CHEST_OPENING_SCREEN), 1) << "an open chest opens at once";
    chamber->send(GUINotifications::REMOVE_SCREEN, std::string("chestOpening"));
    chamber->send(GUINotifications::HIDE_LOADER);
    advance(1500);

    slots.get(1)->chest()->rewards().push_back(make<kernel::RewardVO>(2, "currency", "premium", 4));
    tapOn(*screen.slotView(*slots.get(1)));
    settle();
    auto* popup = find<ChestPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->hint(), "Another chest is unlocking.");
    ASSERT_EQ(popup->rewards().list().numProviders(), 1) << "what the chest may give";
    EXPECT_EQ(dynamic_cast<ChestRewardProvider&>(popup->rewards().list().providerAt(0)).amountText(), "2-4");
    EXPECT_EQ(popup->startLabel(), "Open now");
    EXPECT_EQ(popup->price(), 20) << "the price of the whole hour";
    screenshot("chest-popup-waiting");
}

TEST_F(ChamberTest, TutorialsFindTheFirstStartableAndTheFirstOpenSlotByTheirIds) {
    kernel::ChamberMap slots;
    slots.set(0, slot(0, kernel::RarityE::RARE, true));
    slots.set(1, slot(1, kernel::RarityE::RARE, true));
    slots.set(2, slot(2, kernel::RarityE::UNCOMMON, false, true));
    slots.set(3, slot(3, kernel::RarityE::UNCOMMON, false, true));
    auto& screen = show(slots);
    EXPECT_EQ(screen.highlightIdOf(*slots.get(0)), ChamberScreen::OPENABLE_ID);
    EXPECT_EQ(screen.highlightIdOf(*slots.get(2)), ChamberScreen::STARTABLE_ID);
    const std::string second = screen.highlightIdOf(*slots.get(1));
    EXPECT_NE(second, ChamberScreen::OPENABLE_ID) << "only the first open slot carries the id";
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, screen.highlightIdOf(*slots.get(3))) << "every other slot has an id of its own";

    slots.get(2)->setCanStart(false);
    slots.get(2)->chest()->setWait(600);
    advance(500);
    EXPECT_EQ(screen.highlightIdOf(*slots.get(2)), ChamberScreen::DECRYPTING_ID) << "the started chest unlocks";
    EXPECT_EQ(screen.highlightIdOf(*slots.get(3)), ChamberScreen::STARTABLE_ID);
}

TEST_F(ChamberTest, AStartableChestStartsFromThePopupAndTheTemporaryOneOpensForPremium) {
    auto startable = slot(0, kernel::RarityE::UNCOMMON, false, true);
    chamber->send(GUINotifications::SHOW_CHEST_POPUP, startable.get());
    settle();
    auto* popup = find<ChestPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->hint(), "Start it now.");
    EXPECT_EQ(popup->startLabel(), "Start");
    EXPECT_EQ(popup->price(), 0);
    screenshot("chest-popup-startable");
    tapOn(popup->startButton());
    settle();
    EXPECT_EQ(messages->count(K::OPEN_CHEST_CHECK), 1);
    EXPECT_EQ(find<ChestPopup>(), nullptr) << "the popup closes";

    auto temporary = slot(kernel::ChamberSlotVO::TEMPORARY_ID, kernel::RarityE::RARE, false, true);
    chamber->send(GUINotifications::SHOW_CHEST_POPUP, temporary.get());
    settle();
    popup = find<ChestPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->hint(), "No room.");
    EXPECT_EQ(popup->startLabel(), "Open now");
    tapOn(popup->startButton());
    EXPECT_EQ(messages->count(K::OPEN_CHEST_CHECK), 1);
    EXPECT_EQ(messages->count(GUINotifications::SHOW_CHEST_OPENING_SCREEN), 1);
}

}  // namespace
}  // namespace gui

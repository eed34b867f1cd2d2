/*
 * Runs the chamber screen, its slots and the chest popup inside a small module, with the tests in
 * the kernel's place. show() opens the screen by notification and then sends the user and the
 * slots as the kernel's answers. Taps and tutorial requests go in, and the tests read the views or
 * count the messages that come out. The slots stay shared with the views, so a test changes a slot
 * and lets time pass to see the view follow. Some tests skip the screen and send a slot straight
 * to the popup.
 */
#include "gui/GUINotifications.h"
#include "gui/components/chest/ChamberScreen.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/chest/ChestMonstersComponent.h"
#include "gui/components/chest/ChestPopup.h"
#include "gui/components/chest/ChestRewardProvider.h"
#include "gui/components/chest/FreeChamberSlotProvider.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/chest/ChestOpeningScreenMediator.h"
#include "gui/view/core/ScreenMediator.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/core/text.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using K = kernel::KernelNotifications;

// Handles the module's notifications: the mediator on the screen layer deals with the screens and
// the chest commands with the popup and the opening of chests. Joining the kernel scope lets
// kernel messages pass between the module and the tests.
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
    // The width is a parameter so that the same fixture can build a narrower view of the same
    // height, as the tablet test does.
    explicit ChamberTest(double width = 446) : GuiFixture(width, 250) {
        addTexts("ui",
                 "chestRarity_1=Uncommon chest\nchestRarity_2=Rare chest\nchestStartPossibleHint=Start it now.\n"
                 "otherChestRunningHint=Another chest is unlocking.\nchamberFullHint=No room.\n"
                 "startDecrypt=Start\ndecryptInstantly=Open now");
        // Watching begins before the first notification goes out, so that no count misses a
        // message. The opening screen's notification is sent inside the module and has to be
        // watched there.
        messages->watch(K::REQUEST_CHAMBER, K::RELEASE_LOADER, K::OPEN_CHEST_CHECK, K::TUTORIAL_CHAMBER_SCREEN);
        messages->watchInside(*chamber, GUINotifications::SHOW_CHEST_OPENING_SCREEN);
        // A plain screen comes first, so that the chamber screen replaces another one and is not
        // the first of all.
        chamber->send(GUINotifications::ADD_SCREEN, {"home", make<LayoutGroup>()});
        advance(0);
    }

    // Makes a free, unlocked slot with a level 3 chest that takes an hour to unlock. Without
    // further arguments the chest is held back: neither open nor ready to start. Tests that need a
    // slot which is not free, is locked or holds no chest change the result or build their own.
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

    // The order matters: the screen has to exist before the answers are sent, because it is the
    // screen that takes them in. Only then is the loader hidden, and the 1500 ms let the change of
    // screens run out, so that taps reach the slots.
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
    // The slots go in as 2, 0, 1 to show that the list follows the ids and not the order of
    // insertion. Slot 3 is free but locked, and slot 7 is unlocked but not free; each lacks one
    // condition and must stay out.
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

    // A second answer, here with no slots at all, must leave the three listed slots standing.
    messages->sendKernel(K::RESPONSE_CHAMBER, kernel::ChamberMap());
    EXPECT_EQ(screen.slots().size(), 3u) << "the list is built once";

    tapOn(*screen.slotView(*slots.get(2)));
    EXPECT_EQ(messages->count(GUINotifications::SHOW_CHEST_OPENING_SCREEN), 1) << "an open chest opens at once";
    // The opening screen has to go, and its transition has to end, before the next tap can reach a
    // slot of the chamber.
    chamber->send(GUINotifications::REMOVE_SCREEN, std::string("chestOpening"));
    chamber->send(GUINotifications::HIDE_LOADER);
    advance(1500);

    // The reward is added after the list was built, which is enough because the popup reads the
    // chest when it opens. An amount of 2 with an upper bound of 4 is shown as 2-4.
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
    EXPECT_FALSE(popup->clockHasBackdrop()) << "the time stands on the panel, not on a black box";
    EXPECT_TRUE(popup->levelBadgeShown()) << "on the chest's picture";
    screenshot("chest-popup-waiting");
}

// "Another chest is unlocking" stood over a chest held back by one that had unlocked and only waited to be opened: the
// hint of a chest held back by another speaks of no unlocking under way, in every language. The unlocking chest's own
// hint ends its first sentence on that word.
TEST_F(ChamberTest, TheHintOfAChestHeldBackByAnOpenOneSaysNothingOfAnUnlocking) {
    kernel::ChamberMap slots;
    slots.set(0, slot(0, kernel::RarityE::RARE, true));
    slots.set(1, slot(1, kernel::RarityE::UNCOMMON));
    auto& screen = show(slots);
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale);
        // Texts a language lacks are taken from en_US, so the check still has a text to compare.
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        const std::string unlocking = kernel::localized("ui", "chestRunningHint");
        // Takes the last word of the first sentence. From "The chest is unlocking. Wait." the cut
        // at the full stop leaves "The chest is unlocking", and the part after the last space
        // gives UNLOCKING. Without a full stop the whole text is the sentence, and without a space
        // the whole sentence is the word, since npos + 1 wraps to 0.
        const std::string sentence = unlocking.substr(0, unlocking.find('.'));
        const std::string verb = text::toUpper(sentence.substr(sentence.rfind(' ') + 1));
        tapOn(*screen.slotView(*slots.get(1)));
        settle();
        auto* popup = find<ChestPopup>();
        ASSERT_NE(popup, nullptr);
        // Both sides are in upper case, so the word is found wherever it stands in the hint, also
        // at its beginning.
        EXPECT_EQ(text::toUpper(popup->hint()).find(verb), std::string::npos) << popup->hint();
        // The popup is closed in each round, so that find() in the next language returns a new
        // popup with that language's hint.
        popup->goBack();
        settle();
    }
}

// Two open and two startable slots are needed, because each special id goes to the first slot of
// its kind alone and the other one must get an id of its own.
TEST_F(ChamberTest, TutorialsFindTheFirstStartableAndTheFirstOpenSlotByTheirIds) {
    kernel::ChamberMap slots;
    slots.set(0, slot(0, kernel::RarityE::RARE, true));
    slots.set(1, slot(1, kernel::RarityE::RARE, true));
    slots.set(2, slot(2, kernel::RarityE::UNCOMMON, false, true));
    slots.set(3, slot(3, kernel::RarityE::UNCOMMON, false, true));
    auto& screen = show(slots);
    EXPECT_EQ(screen.highlightIdOf(*slots.get(0)), ChamberSlotProvider::OPENABLE_ID);
    EXPECT_EQ(screen.highlightIdOf(*slots.get(2)), ChamberSlotProvider::STARTABLE_ID);
    const std::string second = screen.highlightIdOf(*slots.get(1));
    EXPECT_NE(second, ChamberSlotProvider::OPENABLE_ID) << "only the first open slot carries the id";
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, screen.highlightIdOf(*slots.get(3))) << "every other slot has an id of its own";

    // This is what a started chest looks like: it can no longer be started and has a wait running.
    // Its own id changes with its state, while slot 3 does not move up to the startable id that
    // has become free.
    slots.get(2)->setCanStart(false);
    slots.get(2)->chest()->setWait(600);
    advance(500);
    EXPECT_EQ(screen.highlightIdOf(*slots.get(2)), ChamberSlotProvider::DECRYPTING_ID) << "the started chest unlocks";
    const std::string fourth = screen.highlightIdOf(*slots.get(3));
    EXPECT_NE(fourth, ChamberSlotProvider::STARTABLE_ID) << "the ids are handed out anew only with the slots";

    // Hands in a copy of the same list, so the argument does not depend on the list being
    // replaced. The ids are then given out again: slot 3 is now the first startable one and slot 1
    // gets a fresh id.
    screen.setSlots(std::vector(screen.slots()));
    advance(0);
    EXPECT_EQ(screen.highlightIdOf(*slots.get(0)), ChamberSlotProvider::OPENABLE_ID);
    EXPECT_EQ(screen.highlightIdOf(*slots.get(2)), ChamberSlotProvider::DECRYPTING_ID);
    EXPECT_EQ(screen.highlightIdOf(*slots.get(3)), ChamberSlotProvider::STARTABLE_ID);
    EXPECT_NE(screen.highlightIdOf(*slots.get(1)), second) << "a slot rebuilt without a special id gets a new one";
}

TEST_F(ChamberTest, ATutorialFindsTheStartableSlotShowsItsCopyAndOpensItsPopupThroughIt) {
    kernel::ChamberMap slots;
    slots.set(0, slot(0, kernel::RarityE::RARE));
    slots.set(1, slot(1, kernel::RarityE::UNCOMMON, false, true));
    show(slots);
    ITutorialComponent* highlighted = nullptr;
    // The signal is raised within requestForceTouch() itself, so the component is known on the
    // very next line without letting time pass.
    TutorialComponents::instance().onForceClick.add(
        unowned([&highlighted](ITutorialComponent& component) { highlighted = &component; }));
    TutorialComponents::instance().requestForceTouch(ChamberSlotProvider::STARTABLE_ID);
    ASSERT_NE(highlighted, nullptr);
    const auto clone = highlighted->createTutorialClone();
    const auto* copy = dynamic_cast<ChamberSlotComponent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The copy is another widget over the same slot object, so it shows the same state as the one
    // it stands for.
    EXPECT_EQ(copy->slot(), slots.get(1).get());

    highlighted->tutorialInteraction();
    settle();
    auto* popup = find<ChestPopup>();
    ASSERT_NE(popup, nullptr) << "the tutorial's tap takes the way of a tap on the slot";
    EXPECT_EQ(popup->slot(), slots.get(1).get());
}

TEST_F(ChamberTest, EachSlotShowsItsStateItsBarAndThePriceOfSkippingTheWait) {
    addTexts("ui", "openNow=Open!\ndecryptNow=Unlock\nempty=Empty\ntime_HM={0}h {1}m");
    kernel::ChamberMap slots;
    slots.set(0, slot(0, kernel::RarityE::UNCOMMON, true));
    slots.set(1, slot(1, kernel::RarityE::UNCOMMON, false, true));
    slots.set(2, slot(2, kernel::RarityE::RARE));
    // A slot without a chest that is not locked: it shares the chest_lock background and the
    // locked bar style with locked slots, but shows no lock.
    slots.set(3, make<kernel::ChamberSlotVO>(3));
    slots.get(3)->free = true;
    auto& screen = show(slots);
    // The four providers are kept for the whole test and must follow their slots without a rebuild
    // of the list.
    auto& open = *screen.providerOf(*slots.get(0));
    auto& startable = *screen.providerOf(*slots.get(1));
    auto& waiting = *screen.providerOf(*slots.get(2));
    auto& empty = *screen.providerOf(*slots.get(3));

    EXPECT_EQ(open.stateText(), "Open!");
    EXPECT_TRUE(open.barPulsing() && open.stateStripPulsing());
    EXPECT_FALSE(open.priceShown());
    EXPECT_EQ(open.backgroundTexture(), "hud/bkg/chest_blu");
    EXPECT_EQ(open.chestTexture(), "hud/icons/icon_treasure_blu");

    EXPECT_EQ(startable.stateText(), "Unlock");
    EXPECT_EQ(startable.bar()->style(), "green");
    EXPECT_TRUE(startable.barPulsing());
    EXPECT_FALSE(startable.priceShown());

    EXPECT_EQ(waiting.stateText(), "1h 00m") << "the whole wait as a countdown";
    EXPECT_EQ(waiting.bar()->current(), 0) << "a waiting chest's bar stays empty";
    EXPECT_FALSE(waiting.barPulsing());
    ASSERT_TRUE(waiting.priceShown());
    EXPECT_EQ(waiting.priceText(), "20") << "the price of the whole wait";

    EXPECT_EQ(empty.stateText(), "Empty");
    EXPECT_EQ(empty.backgroundTexture(), "hud/bkg/chest_lock");
    EXPECT_EQ(empty.bar()->style(), "tp_locked");
    EXPECT_FALSE(empty.priceShown());
    EXPECT_FALSE(empty.lockShown());

    // The views notice a changed slot only as time runs, so each change below is followed by an
    // advance before the view is read.
    slots.get(2)->chest()->setCollect(true);
    advance(200);
    EXPECT_FALSE(waiting.stateShown()) << "a chest being opened for gems hides its state";
    EXPECT_TRUE(waiting.priceShown()) << "but keeps its price tag";
    slots.get(2)->chest()->setCollect(false);

    // Starts the unlocking by hand: the slot gives up its right to start, and the wait begins at
    // the full 3600 seconds, so the price is still that of the whole hour.
    slots.get(1)->setCanStart(false);
    slots.get(1)->chest()->setWait(3600);
    advance(200);
    EXPECT_TRUE(startable.reflectionsShown() && startable.clockAnimationShown());
    EXPECT_FALSE(startable.barPulsing());
    EXPECT_EQ(startable.priceText(), "20");
    // Skips 187 seconds. With the 200 ms already gone, a little less than 3413 of the 3600 seconds
    // remain, and that costs 19 instead of 20.
    skip((3600 - 3413) * 1000.0);
    EXPECT_EQ(startable.priceText(), "19") << "the tag falls with the remaining wait";
    EXPECT_GT(startable.bar()->current(), 0);
    // Skips the rest of the wait and half a second more, so that the countdown is certainly over.
    skip(3413 * 1000.0 + 500);
    EXPECT_EQ(startable.stateText(), "Open!") << "the countdown's end shows the chest open";
    EXPECT_FALSE(startable.priceShown());
    EXPECT_FALSE(startable.reflectionsShown());
}

TEST_F(ChamberTest, AStartableChestStartsFromThePopupAndTheTemporaryOneOpensForPremium) {
    auto startable = slot(0, kernel::RarityE::UNCOMMON, false, true);
    // The popup needs no chamber screen below it; the notification with the slot is enough.
    chamber->send(GUINotifications::SHOW_CHEST_POPUP, startable.get());
    settle();
    auto* popup = find<ChestPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->hint(), "Start it now.");
    EXPECT_EQ(popup->startLabel(), "Start");
    EXPECT_EQ(popup->price(), 0);
    EXPECT_EQ(popup->pictureTexture(), "hud/icons/icon_treasure_blu") << "the header shows the chest";
    EXPECT_EQ(popup->levelText(), std::to_string(startable->chest()->level()));
    screenshot("chest-popup-startable");
    tapOn(popup->startButton());
    settle();
    EXPECT_EQ(messages->count(K::OPEN_CHEST_CHECK), 1);
    EXPECT_EQ(find<ChestPopup>(), nullptr) << "the popup closes";

    // This slot may start too, as the last argument says, but being the temporary one it still
    // offers only to open its chest at once.
    auto temporary = slot(kernel::ChamberSlotVO::TEMPORARY_ID, kernel::RarityE::RARE, false, true);
    chamber->send(GUINotifications::SHOW_CHEST_POPUP, temporary.get());
    settle();
    popup = find<ChestPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->hint(), "No room.");
    EXPECT_EQ(popup->startLabel(), "Open now");
    tapOn(popup->startButton());
    // The count stays at the 1 from the first chest: opening now leads straight to the opening
    // screen and sends no further check.
    EXPECT_EQ(messages->count(K::OPEN_CHEST_CHECK), 1);
    EXPECT_EQ(messages->count(GUINotifications::SHOW_CHEST_OPENING_SCREEN), 1);
}

TEST_F(ChamberTest, ThePopupOfAnActivityChestShowsItsLockAndLetsPossibleMonstersTakeTurnsWithTheRewards) {
    addTexts("ui", "possibleRewards=Possible rewards\npossibleMonster=Possible monsters ({0})");
    messages->watch(K::REQUEST_USER);
    auto activity = slot(5, kernel::RarityE::RARE);
    // A slot that is not free makes the popup show a lock in place of the clock, and no start
    // button.
    activity->free = false;
    auto& rewards = activity->chest()->rewards();
    rewards.push_back(make<kernel::RewardVO>(2, "currency", "premium", 4));
    // Adds the owl at 12.5 and the fox at 20, which sum to 32.5 and show as 33%. The cards keep
    // this order.
    for (const double chance : {12.5, 20.0}) {
        rewards.push_back(make<kernel::RewardVO>(0, "monster", chance > 15 ? "m_fox" : "m_owl", 1));
        rewards.back()->chance = chance;
    }
    activity->chest()->setWait(600);
    chamber->send(GUINotifications::SHOW_CHEST_POPUP, activity.get());
    EXPECT_EQ(messages->count(K::REQUEST_USER), 1);
    // The cards' pictures end in the player's side, so the answer has to arrive before they are
    // read. No side was set on this person, and the pictures end in _p.
    messages->sendKernel(K::RESPONSE_USER, user.get());
    settle();
    auto* popup = find<ChestPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->monstersLabel(), "Possible monsters (33%)") << "the chances summed and rounded up";
    EXPECT_EQ(popup->monsters().pictures(),
              (std::vector<std::string>{"monstercards/default/m_owl_p", "monstercards/default/m_fox_p"}));
    EXPECT_TRUE(popup->lockShown());
    EXPECT_FALSE(popup->clockAnimationShown());
    EXPECT_DOUBLE_EQ(popup->timeAreaShare(), 33);
    EXPECT_FALSE(popup->startShown());
    ASSERT_TRUE(popup->alternating());
    // The rewards have the first turn, so the monsters start out invisible and must not react to
    // touches either.
    EXPECT_DOUBLE_EQ(popup->rewards().alpha(), 1);
    EXPECT_DOUBLE_EQ(popup->monsters().alpha(), 0);
    EXPECT_FALSE(popup->monsters().alphaEnabled()) << "a faded-out monster opens no callout";
    screenshot("chest-popup-activity");

    // The delay is in seconds, hence the factor of 1000. The further 2500 ms let the fade run to
    // its end, so that the alphas are exactly 0 and 1.
    skip(ChestPopup::REWARD_ALPHA_DELAY * 1000 + 2500);
    advance(100);
    EXPECT_DOUBLE_EQ(popup->rewards().alpha(), 0) << "after a minute the monsters take over";
    EXPECT_DOUBLE_EQ(popup->monsters().alpha(), 1);
    EXPECT_TRUE(popup->monsters().alphaEnabled());
    screenshot("chest-popup-monsters");
    pressBackKey();
    settle();
    // The first popup has to be gone before the next one is sent, or find() could return the old
    // one.
    ASSERT_EQ(find<ChestPopup>(), nullptr);

    // This chest has no rewards at all, so there are no monsters to take turns with.
    auto startable = slot(0, kernel::RarityE::UNCOMMON, false, true);
    chamber->send(GUINotifications::SHOW_CHEST_POPUP, startable.get());
    // Only 100 ms pass, so that the popup is caught while it is still opening; settle() here would
    // miss the moment before the pulse begins.
    advance(100);
    popup = find<ChestPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->startPulsing()) << "the button pulses only once the popup has opened";
    settle();
    EXPECT_TRUE(popup->startPulsing());
    EXPECT_FALSE(popup->alternating()) << "without a possible monster only the rewards show";
    EXPECT_DOUBLE_EQ(popup->monsters().alpha(), 0);
    EXPECT_TRUE(popup->clockAnimationShown());
    EXPECT_FALSE(popup->clockAnimationPlaying()) << "the clock stands still until the unlock starts";
    EXPECT_FALSE(popup->lockShown());
    EXPECT_DOUBLE_EQ(popup->timeAreaShare(), 40);
}

/// A tablet's view, 4:3: narrower than the four slots side by side.
class ChamberOnTabletTest : public ChamberTest {
protected:
    // 334 by 250 is about 4:3, against the 446 by 250 of the other tests.
    ChamberOnTabletTest() : ChamberTest(334) {}
};

TEST_F(ChamberOnTabletTest, TheRowOfSlotsShrinksToStayOnTheScreenAndStaysCentred) {
    kernel::ChamberMap slots;
    for (int id = 1; id <= 4; ++id) slots.set(id, slot(id, kernel::RarityE::UNCOMMON));
    auto& screen = show(slots);
    // Bounds taken against nullptr are those on the screen, so they include the scale by which the
    // row was shrunk.
    const Rect row = screen.slotRow()->boundsIn(nullptr);
    EXPECT_GE(row.x, 0);
    EXPECT_LE(row.x + row.width, 334);
    // 167 is half of the view's 334; one unit of tolerance allows for rounding.
    EXPECT_NEAR(row.x + row.width / 2, 167, 1);
    // Each slot is checked as well as the row, so that none can stick out even if the row's own
    // box fits.
    for (const auto& each : screen.slots()) {
        const auto* view = screen.slotView(*each);
        ASSERT_NE(view, nullptr);
        const Rect box = view->boundsIn(nullptr);
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, 334);
    }
    screenshot("chamber-4x3");
}

}  // namespace
}  // namespace gui

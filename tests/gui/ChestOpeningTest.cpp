/*
 * Plays the chest-opening screen through from the request for its rewards to its removal, with the
 * test acting as the kernel, the loading screen, the shop and the home screen. A small module
 * holds the chest commands and the screen mediator; the fixture pushes a home screen, sends the
 * show notification and then answers by message. Time moves only through advance, so the waits are
 * part of what is checked. The reward cards come after the rewards have arrived and the loader is
 * hidden. Message counts add up over a whole test, also when it shows the screen more than once.
 */
#include <algorithm>

#include "gui/GUINotifications.h"
#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/common/BalanceComponent.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/chest/ChestOpeningScreenMediator.h"
#include "gui/view/core/ScreenMediator.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/runtime/Audio.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/samples.h"

namespace gui {
namespace {

using kernel::KernelNotifications;
using kernel::RewardVO;
using K = KernelNotifications;

// Stands in for the application's chest module with just the parts the opening needs, so that
// notifications sent to it reach real commands and a real mediator.
class ChestModule final : public mvc::Module {
public:
    explicit ChestModule(DisplayLayers& layers) : Module("MODULE_CHESTS"), layers_(layers) {}

private:
    void onInit() override {
        // The tests send the answers as kernel messages, so the module has to take part in the
        // kernel's scope as well as its own.
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mediate<ScreenMediator>(layers_->screenLayer());
        mapChestCommands(*this);
    }

    Ref<DisplayLayers> layers_;
};

// Holds one open rare chest in slot 0, with a home screen beneath the opening. The data objects
// are members, as messages carry them as raw pointers and tests compare those pointers later.
class ChestOpeningTest : public support::GuiFixture {
protected:
    // The default stage of 446 by 250 is about 16:9; a subclass passes another width and keeps the
    // height.
    explicit ChestOpeningTest(double width = 446) : GuiFixture(width, 250) {
        addTexts("ui",
                 "chestRarity_2=Rare chest\nchestRarity_4=Bonus chest\ncurrencyLabel_0=coins\n"
                 "currencyLabel_1=gems\nlevel=Level {0}");
        messages->watch(K::OPEN_CHEST_CHECK, K::CLAIM_DAILY_BONUS, K::REQUEST_LOADER, K::RELEASE_LOADER,
                        K::REQUEST_PRODUCTS, K::REQUEST_MONSTER_COLLECTION, K::REQUEST_TRAINING_POINTS,
                        K::TUTORIAL_CHEST_OPENING_SHOW_REWARD, K::CALCULATE_CURRENT_TRAINING_PROGRESS);
        // REMOVE_SCREEN is sent inside the module and not to the kernel, so it needs its own
        // watch. The watches are set before the first screen is pushed.
        messages->watchInside(*chests, GUINotifications::REMOVE_SCREEN);
        auto chest = make<kernel::ChestVO>();
        chest->setRarity(kernel::RarityE::RARE);
        chest->setOpen(true);
        slot->setChest(chest);
        // The opening needs a screen to go back to; returnHome names this one by the same id.
        chests->send(GUINotifications::ADD_SCREEN, {"home", make<LayoutGroup>()});
        advance(0);
    }

    // Opens the screen for the slot's chest. The slot is read at this moment, so a test that wants
    // another chest sets it beforehand.
    ChestOpeningScreen& show() {
        chests->send(GUINotifications::SHOW_CHEST_OPENING_SCREEN, slot.get());
        return arrive();
    }

    // Completes a show notification, whether for a slot's chest or a bonus: it lets the push
    // happen, finds the screen and supplies the user. It throws because googletest's ASSERT macros
    // need a function that returns void, and a reference cannot stand for a screen that was not
    // found.
    ChestOpeningScreen& arrive() {
        advance(0);
        auto* screen = find<ChestOpeningScreen>();
        if (!screen) throw std::runtime_error("No chest-opening screen");
        messages->sendKernel(K::RESPONSE_USER, user.get());
        return *screen;
    }

    // Amounts run from the count before the chest to the count after it: 120 to 170 gems is a gain
    // of 50, and 0 to 3 items ends on 3.
    static kernel::RewardList rewards() {
        return {make<RewardVO>(120, RewardVO::CURRENCY, "premium", 170),
                make<RewardVO>(0, RewardVO::FUNCTIONAL_ITEM, "Convert_Small", 3)};
    }

    /// What the home screen's mediator answers when the screen above it goes.
    void returnHome() {
        chests->send(GUINotifications::SCREEN_REACTIVATED, std::string("home"));
        // The second gives the transition time to end, after which the opening can no longer be
        // found and may be shown again.
        advance(1000);
    }

    void tapScreen(ChestOpeningScreen& screen) {
        tapOn(screen);
        advance(100);
    }

    Ref<ChestModule> chests = make<ChestModule>(*layers);
    Ref<kernel::ChamberSlotVO> slot = make<kernel::ChamberSlotVO>(0);
    // Members are built in the order of declaration, and the user is made from the person, so the
    // person has to come first.
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
};

TEST_F(ChestOpeningTest, TheChestIsAskedForOnceAndItsCardsComeOneTapAtATime) {
    auto& screen = show();
    EXPECT_EQ(screen.frontTexture(), "chests/box/Box_Front_yel") << "the box in the rare chest's colours";
    EXPECT_EQ(screen.titleText(), "Rare chest");
    EXPECT_EQ(messages->payloads(K::REQUEST_LOADER).front().holder, "open-chest");
    ASSERT_EQ(messages->count(K::OPEN_CHEST_CHECK), 1);
    EXPECT_EQ(messages->last(K::OPEN_CHEST_CHECK), slot.get());

    kernel::RewardList given = rewards();
    messages->sendKernel(K::CHEST_REWARDS_RECEIVED, given);
    messages->sendKernel(K::RELEASE_LOADER, std::string("open-chest"));
    chests->send(GUINotifications::HIDE_LOADER);  // What the loading screen does once it has nothing to wait for.
    // Emptying the sender's list before any card has been shown proves that the screen does not
    // lean on it: both cards must still come.
    given.clear();
    EXPECT_EQ(messages->count(K::REQUEST_PRODUCTS), 0) << "no monster needs the shop";
    // Six seconds cover the box opening, the first card's landing and its count, so the balance
    // already reads 170 and not 120.
    advance(6000);
    screenshot("chest-opening-first-card");
    EXPECT_EQ(screen.card().title(), "gems");
    EXPECT_EQ(screen.card().gain(), "+50");
    EXPECT_EQ(screen.card().amount(), "") << "a currency counts on the balance instead";
    EXPECT_EQ(screen.card().balanceText(), "170");
    EXPECT_EQ(messages->last(K::TUTORIAL_CHEST_OPENING_SHOW_REWARD).text, "currency|premium");
    // The card on show no longer counts as left; of the two rewards only the items remain.
    EXPECT_EQ(screen.rewardsLeft(), 1u);

    tapScreen(screen);
    advance(3000);
    EXPECT_EQ(messages->last(K::TUTORIAL_CHEST_OPENING_SHOW_REWARD).text, "functionalItem|Convert_Small");
    EXPECT_EQ(screen.card().picture(), "fi/default/Convert_Small");
    EXPECT_EQ(screen.card().amount(), "3") << "the count of the items owned ends on the number after the chest";
    // The last card stays until it is tapped. Running out of rewards does not by itself end the
    // screen.
    EXPECT_EQ(messages->count(GUINotifications::REMOVE_SCREEN), 0);

    tapScreen(screen);
    advance(1500);
    EXPECT_EQ(messages->count(GUINotifications::REMOVE_SCREEN), 1);
    returnHome();
    EXPECT_EQ(find<ChestOpeningScreen>(), nullptr);
}

// The banner drops in, rises to its place near the top and then moves behind the chest, which lays the screen out
// again: it must stay where its rise ended.
TEST_F(ChestOpeningTest, TheTitleBannerStaysWhereItRoseAsTheChestOpens) {
    auto& screen = show();
    messages->sendKernel(K::CHEST_REWARDS_RECEIVED, rewards());
    messages->sendKernel(K::RELEASE_LOADER, std::string("open-chest"));
    chests->send(GUINotifications::HIDE_LOADER);
    auto* title = findText("Rare chest");
    ASSERT_NE(title, nullptr);
    // The text is found by its words, and its parent is the banner that moves.
    display::DisplayObject& banner = *title->parent();
    // The rise ends between 1400 and 1600 ms. A larger y is lower on the screen, so a value above
    // 10 means that the banner has not arrived yet.
    advance(1400);
    EXPECT_GT(banner.y(), 10) << "still rising";
    advance(200);
    screen.validate();
    EXPECT_DOUBLE_EQ(banner.y(), 10);
    EXPECT_EQ(screen.childIndex(banner), 2) << "behind the chest";
    // Validating once more after three further seconds would show a layout pass that puts the
    // banner anywhere but at 10.
    advance(3000);
    screen.validate();
    EXPECT_DOUBLE_EQ(banner.y(), 10);
}

/// The screen at 4:3, the narrowest shape.
class NarrowChestOpeningTest : public ChestOpeningTest {
protected:
    // 333 by 250 is 4:3. The built chest atlas is installed because this test measures the box and
    // the texts against each other.
    NarrowChestOpeningTest() : ChestOpeningTest(333) { support::installBuiltAtlases(*this, {"chests"}); }
};

// At 4:3 a long title keeps its banner on the screen, and the texts beside a card keep clear of the chest, in the
// languages with the longest words.
TEST_F(NarrowChestOpeningTest, TheBannerAndTheCardsTextsFitBesideTheChestInEveryLanguage) {
    // Takes the place of the fixture's rare chest before the first show, so the title comes from
    // chestRarity_0.
    auto common = make<kernel::ChestVO>();
    common->setRarity(kernel::RarityE::COMMON);
    common->setOpen(true);
    slot->setChest(common);
    for (const char* locale : {"de_DE", "el_GR", "lt_LT", "en_US"}) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale);
        // A text that the language lacks falls back to English. The chain is set before the screen
        // is shown, so its texts are looked up in the right language.
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        auto& screen = show();
        messages->sendKernel(K::CHEST_REWARDS_RECEIVED,
                             kernel::RewardList{make<RewardVO>(120, RewardVO::CURRENCY, "free", 390)});
        messages->sendKernel(K::RELEASE_LOADER, std::string("open-chest"));
        chests->send(GUINotifications::HIDE_LOADER);
        advance(6000);
        // Bounds are read below, so any pending layout has to be done first.
        screen.validate();
        screenshot(std::string("chest-opening-4x3-") + locale);

        const auto* title = findText(kernel::localized("ui", "chestRarity_0"));
        ASSERT_NE(title, nullptr);
        const Rect banner = title->parent()->boundsIn(nullptr);
        EXPECT_GE(banner.x, 0);
        EXPECT_LE(banner.x + banner.width, screen.width());
        const Rect words = title->boundsIn(nullptr);
        EXPECT_GE(words.x, banner.x);
        EXPECT_LE(words.x + words.width, banner.x + banner.width);

        const auto* coins = findText(kernel::localized("ui", "currencyLabel_0"));
        ASSERT_NE(coins, nullptr);
        // The search by text gives the number's own display object. The loop then climbs its
        // parents to the whole balance counter, whose bounds may reach further than the digits;
        // without such a parent it ends on null and the next assertion stops the test.
        const auto* counter = findText(screen.card().balanceText());
        ASSERT_NE(counter, nullptr);
        while (counter && !dynamic_cast<const BalanceComponent*>(counter)) counter = counter->parent();
        ASSERT_NE(counter, nullptr);
        // The texts may reach up to 20 units into the bounds of the box before they count as lying
        // over the chest.
        const double chestLeft = screen.chestBox().boundsIn(nullptr).x + 20;
        for (const display::DisplayObject* text :
             std::initializer_list<const display::DisplayObject*>{coins->parent(), counter}) {
            const Rect reach = text->boundsIn(nullptr);
            EXPECT_LE(reach.x + reach.width, chestLeft) << "over the chest";
            EXPECT_GE(reach.x, 0);
        }
        // There is just one reward, so a single tap ends the screen, and the next language starts
        // again from the home screen.
        tapScreen(screen);
        advance(1500);
        returnHome();
    }
}

// A card's sound may outlast the card; the next card cuts it off and plays its own from the start.
TEST_F(ChestOpeningTest, EachCardPlaysItsSoundFromTheStart) {
    // Must outlast all the waits below, 6.6 seconds in total, so that the first sound can stop
    // only by being cut off.
    constexpr int SOUND_MS = 20'000;
    writePackageFile("data/sounds/chest_screen_card_reward.mp3", support::silentSound(SOUND_MS));
    kernel::SoundManager::instance().ui().setVolume(1);
    auto& screen = show();
    messages->sendKernel(K::CHEST_REWARDS_RECEIVED, rewards());
    messages->sendKernel(K::RELEASE_LOADER, std::string("open-chest"));
    chests->send(GUINotifications::HIDE_LOADER);
    advance(6000);
    const auto cardSound = [] { return runtime::SoundChannel::sounding(); };
    ASSERT_EQ(cardSound().size(), 1u) << "the first card's sound";
    // Sets up the comparison after the tap: from here 600 ms pass, so the first sound would stand
    // beyond 1600 while a new one can be at 600 at most. The limit of 1000 tells them apart.
    ASSERT_GT(cardSound().front()->position(), 1000);

    tapScreen(screen);
    advance(500);
    ASSERT_EQ(cardSound().size(), 1u) << "one card sound at a time";
    EXPECT_LT(cardSound().front()->position(), 1000) << "the second card's own sound, from its start";
}

TEST_F(ChestOpeningTest, ARefusalOrTheAbortOfThisSlotEndsTheScreenButAnotherSlotsAbortDoesNot) {
    show();
    // Only the slot differs between the two aborts, so the screen has to compare the slot it
    // receives with its own.
    auto other = make<kernel::ChamberSlotVO>(5);
    messages->sendKernel(K::OPEN_CHEST_ABORT, other.get());
    EXPECT_EQ(messages->count(GUINotifications::REMOVE_SCREEN), 0);
    messages->sendKernel(K::OPEN_CHEST_ABORT, slot.get());
    EXPECT_EQ(messages->count(GUINotifications::REMOVE_SCREEN), 1);
    returnHome();
    EXPECT_EQ(find<ChestOpeningScreen>(), nullptr);

    show();
    // A refusal carries no slot, so it ends whichever opening is on show. The count of 2 includes
    // the removal by the abort above.
    messages->sendKernel(K::OPEN_CHEST_REJECT);
    EXPECT_EQ(messages->count(GUINotifications::REMOVE_SCREEN), 2);
}

// A screen can come on top before the opening's own push has settled, and so before the opening has given up its
// atlases; back from it, the opening answers at once that it is ready.
TEST_F(ChestOpeningTest, AScreenPushedOverTheUnsettledOpeningLeadsBackToIt) {
    show();
    chests->send(GUINotifications::ADD_SCREEN, {"billing", make<LayoutGroup>()});
    // No time passes here, which keeps the opening's push unsettled when the next screen goes away
    // again.
    advance(0);
    chests->send(GUINotifications::REMOVE_SCREEN, std::string("billing"));
    advance(2000);
    EXPECT_EQ(layers->screenLayer().activeScreenID(), ChestOpeningScreen::SCREEN_ID);
}

// Back from the shop, the check runs again against the new balance; once the rewards are here, it does not.
TEST_F(ChestOpeningTest, ComingBackToTheScreenAsksAgainOnlyWhileNoRewardsHaveCome) {
    show();
    chests->send(GUINotifications::SCREEN_SHOWN, std::string(ChestOpeningScreen::SCREEN_ID));
    EXPECT_EQ(messages->count(K::OPEN_CHEST_CHECK), 1) << "the first showing";
    // A lack of money releases the loader but leaves the screen up, so that it can ask again on
    // its return.
    messages->sendKernel(
        K::SHOW_NEED_MORE_CASH,
        kernel::NeedMoreCashVO{.price = nullptr, .proceed = kernel::NoteVO::kernel(K::OPEN_CHEST_REJECT)});
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "open-chest");

    chests->send(GUINotifications::SCREEN_HIDDEN, std::string(ChestOpeningScreen::SCREEN_ID));
    chests->send(GUINotifications::SCREEN_SHOWN, std::string(ChestOpeningScreen::SCREEN_ID));
    EXPECT_EQ(messages->count(K::OPEN_CHEST_CHECK), 2);
    EXPECT_EQ(messages->last(K::REQUEST_LOADER).holder, "open-chest");

    // From here on, another check would ask for a chest whose rewards are already on the screen,
    // so the count has to stay at 2.
    messages->sendKernel(K::CHEST_REWARDS_RECEIVED, rewards());
    chests->send(GUINotifications::SCREEN_HIDDEN, std::string(ChestOpeningScreen::SCREEN_ID));
    chests->send(GUINotifications::SCREEN_SHOWN, std::string(ChestOpeningScreen::SCREEN_ID));
    EXPECT_EQ(messages->count(K::OPEN_CHEST_CHECK), 2);
}

TEST_F(ChestOpeningTest, AnUnownedMonsterTakesTheLevelItsProductUnlocksAtAndLevelOneWithoutOne) {
    auto& screen = show();
    // An unowned monster starts a chain of requests: the products for its unlock level, then the
    // monster collection to write that level into. Each request goes out only after the answer
    // before it.
    messages->sendKernel(K::CHEST_REWARDS_RECEIVED, {make<RewardVO>(0, RewardVO::MONSTER, "Cindercub", 1)});
    EXPECT_EQ(messages->count(K::REQUEST_TRAINING_POINTS), 0);
    ASSERT_EQ(messages->count(K::REQUEST_PRODUCTS), 1);

    // Builds a shop product holding one monster. The map keys p1 and p2 say nothing of the
    // monster, so the match has to come from the product itself.
    auto product = [&](const std::string& sku, int unlockLevel) {
        auto made = make<kernel::ProductVO>(sku + "-offer");
        made->setTag("monster");
        auto item = make<kernel::ProductItemVO>("monster", sku, 1, user.get());
        item->levelRestriction().setUnlockLevel(unlockLevel);
        made->addItem(*item);
        return made;
    };
    kernel::ProductMap products;
    products.set("p1", product("Cindercub", 12));
    products.set("p2", product("Stormowl", kernel::RestrictionByLevel::NO_LEVEL));
    messages->sendKernel(K::RESPONSE_PRODUCTS, products);
    ASSERT_EQ(messages->count(K::REQUEST_MONSTER_COLLECTION), 1);

    auto cindercub = make<kernel::MonsterVO>("Cindercub", "Cindercub", kernel::OwnershipE::FREE);
    auto stormowl = make<kernel::MonsterVO>("Stormowl", "Stormowl", kernel::OwnershipE::FREE);
    // Stormowl is not among the rewards but gets a level as well, so both monsters have their
    // training progress calculated, hence the count of 2.
    messages->sendKernel(K::RESPONSE_MONSTER_COLLECTION, kernel::MonsterList{cindercub, stormowl});
    EXPECT_EQ(cindercub->level(), 12);
    EXPECT_EQ(stormowl->level(), 1) << "never the marker of no level";
    EXPECT_EQ(messages->count(K::CALCULATE_CURRENT_TRAINING_PROGRESS), 2);
    advance(4000);
    EXPECT_EQ(screen.card().picture(), "monstercards/grey/Cindercub_p");
}

TEST_F(ChestOpeningTest, AnAlreadyClaimedBonusIsAskedForOnceAndTheScreenEnds) {
    auto bonus = make<kernel::DailyBonusVO>();
    bonus->consecutiveLogins = 1;
    bonus->consecutiveLastDay = 7;
    auto base = make<kernel::ChestVO>();
    base->setRarity(kernel::RarityE::SPECIAL);
    // The only chest is stored under 1, the same number as consecutiveLogins, so the bonus of the
    // first day is the one to open.
    bonus->consecutiveChests.emplace(1, make<kernel::BonusChestVO>(1, *base));
    bonus->setSupplied(true);
    chests->send(GUINotifications::SHOW_BONUS_CHEST_OPENING_SCREEN, bonus.get());
    auto& screen = arrive();
    EXPECT_EQ(screen.frontTexture(), "chests/box/Box_Front_blk") << "a bonus chest is black";
    EXPECT_EQ(screen.titleText(), "Bonus chest");
    EXPECT_EQ(messages->payloads(K::REQUEST_LOADER).front().holder, "claim-bonus");
    EXPECT_EQ(messages->count(K::CLAIM_DAILY_BONUS), 1);
    // No rewards are sent in this test: the screen asks for its removal as soon as it has arrived.
    EXPECT_EQ(messages->count(GUINotifications::REMOVE_SCREEN), 1);
    chests->send(GUINotifications::SCREEN_HIDDEN, std::string(ChestOpeningScreen::SCREEN_ID));
    // A slot's chest without rewards is asked for again on return, but a bonus is not claimed a
    // second time.
    chests->send(GUINotifications::SCREEN_SHOWN, std::string(ChestOpeningScreen::SCREEN_ID));
    EXPECT_EQ(messages->count(K::CLAIM_DAILY_BONUS), 1);
}

TEST(ChestRewardCounting, TheAmountCountsInEverFinerSteps) {
    using Counts = std::vector<std::int64_t>;
    // The difference of 1213 is taken digit by digit: one step of 1000 to 1037, two of 100 to
    // 1237, one of 10 to 1247 and three of 1 to 1250. The start is not listed, except where it
    // equals the end, so the list has at least one entry.
    EXPECT_EQ(ChestRewardComponent::countList(37, 1250), (Counts{1037, 1137, 1237, 1247, 1248, 1249, 1250}));
    EXPECT_EQ(ChestRewardComponent::countList(120, 170), (Counts{130, 140, 150, 160, 170}));
    EXPECT_EQ(ChestRewardComponent::countList(0, 1), Counts{1});
    EXPECT_EQ(ChestRewardComponent::countList(5, 5), Counts{5});
    EXPECT_EQ(ChestRewardComponent::countList(9, 10), Counts{10});
    // The server's counts are unsigned 32-bit numbers; the largest counts up to itself.
    const Counts toTheLargest = ChestRewardComponent::countList(5, 4'294'967'295);
    ASSERT_FALSE(toTheLargest.empty());
    EXPECT_EQ(toTheLargest.back(), 4'294'967'295);
    EXPECT_TRUE(std::is_sorted(toTheLargest.begin(), toTheLargest.end()));
    EXPECT_LT(toTheLargest.size(), 100u);
}

}  // namespace
}  // namespace gui

/*
 * Runs the service facades against the fixture's server while chosen calls are made to fail, and
 * checks who deals with the failure: the caller, the facade itself or a logout of the player. A
 * test starts up a prepared player, injects a fault for one named service, makes the call and lets
 * the transfers finish before it looks at notifications and value objects. Later tests cover
 * chests and harvests, where a refusal corrects the client's wait instead of ending the session.
 */
#include <cmath>

#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/inventory.pb.h"
#include "domain/proto/shop.pb.h"
#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/services/CombatServicesProxy.h"
#include "net/model/services/InventoryServicesProxy.h"
#include "net/model/services/MonsterServicesProxy.h"
#include "net/model/services/ShopServicesProxy.h"
#include "net/model/services/UniverseServicesProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"
#include "support/net/NetFixture.h"

using devserver::Fault;
using kernel::AutoLogOutVO;
using kernel::KernelNotifications;
using support::players::afterTutorial;
using support::players::veteran;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr auto SET_LANGUAGE = "UserService/setLanguage";

/// A signed-in player whose calls the server may refuse.
class ServiceFacadesTest : public support::NetFixture {
protected:
    ServiceFacadesTest() {
        // The placeholders stay in the expected messages: the logout carries "Back in {0}"
        // unfilled and the number apart from it in secondsLeft.
        addTexts("generic",
                 "invalidSessionReason=Session over\ninvalidSessionMessage=Sign in again\n"
                 "autoLogoutReason=Logged out\nautoLogoutMessage=Back in {0}\n"
                 "blockedByPvpReason=In a fight\nblockedByPvpMessage=Wait {0}");
        messages->watch(KernelNotifications::AUTO_LOGOUT, KernelNotifications::LOG,
                        KernelNotifications::OPEN_CHEST_REJECT, KernelNotifications::RELEASE_LOADER);
    }

    /// Asks for a change of language, which the server answers with the fault. The user facade still calls after a
    /// logout.
    void changeLanguageAgainst(const Fault& fault) {
        // Fetched at the first use and then held, because after a logout the facade can no longer
        // be found. The first call must therefore come while the player is still signed in.
        if (!users) users = &proxy<net::UserServicesProxy>();
        server.injectFault(fault, SET_LANGUAGE);
        users->changeLanguage("de_DE", {});
        finishTransfers();
    }

    Ref<net::UserServicesProxy> users;
};

// The type and data of an injected error, followed by the logout that they must cause. A
// secondsLeft that is not a number means that the logout names no time.
struct Refusal {
    int type;
    std::string data;
    std::string reason;
    std::string message;
    double secondsLeft;
};

TEST_F(ServiceFacadesTest, ErrorRepliesLogThePlayerOutAsTheirTypeSays) {
    const double none = numbers::NOT_SET;
    // An error of no special type shows its data as the message, as in the row with "30"; this
    // text stands in when the data is empty.
    const std::string withoutData =
        "service call with error response, but without data\nexpecting "
        "com.kavro.tindercrag.domain.ResultResponse";
    const std::vector<Refusal> refusals{
        {8, "", "Session over", "Sign in again", none},
        {9, "3600", "Logged out", "Back in {0}", 3600},
        {10, "120|xx_XX", "In a fight", "Wait {0}", 120},
        // A language that the client offers but whose texts it has not loaded.
        {10, "60|de_DE", "In a fight", "Wait {0}", 60},
        {1, "", "Unknown Error Response", withoutData, none},
        // Only the calls that expect it take LIMIT_EXCEEDED as a corrected wait.
        {12, "30", "Unknown Error Response", "30", none},
    };
    // Makes de_DE a language that the client offers. Without it the row "60|de_DE" would test the
    // same case as the unknown "xx_XX".
    kernel::ResourceManager::getInstance().setLocales({"en_US", "de_DE"});
    server.prepare(afterTutorial);
    startUpCompletely();

    // The player is started up once, and every row after the first runs when a logout has already
    // happened. That works because changeLanguageAgainst holds on to the user facade.
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.type);
        messages->clear();
        changeLanguageAgainst(Fault::error(refusal.type, refusal.data));

        // Asserted rather than expected, since the next line reads the last logout and needs one
        // to be there.
        ASSERT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 1);
        const AutoLogOutVO logout = messages->last(KernelNotifications::AUTO_LOGOUT);
        EXPECT_EQ(logout.reason, refusal.reason);
        EXPECT_EQ(logout.message, refusal.message);
        // NaN is unequal even to itself, so the check first compares whether both are NaN and then
        // the values only if there is a number: 3600 is compared, NOT_SET is not.
        EXPECT_EQ(std::isnan(logout.secondsLeft), std::isnan(refusal.secondsLeft));
        if (!std::isnan(refusal.secondsLeft)) EXPECT_EQ(logout.secondsLeft, refusal.secondsLeft);
    }
}

TEST_F(ServiceFacadesTest, AFailedExchangeIsLoggedAndLogsThePlayerOut) {
    // One failed exchange leads to both texts in the log, so both are announced before the call.
    log.expect("leads into");
    log.expect("got unexpected result instead");
    server.prepare(afterTutorial);
    startUpCompletely();
    changeLanguageAgainst(Fault::fail());

    const kernel::LogVO warning = log.records().back();
    EXPECT_EQ(warning.level, kernel::LogLevelE::WARNING);
    EXPECT_THAT(warning.message, HasSubstr("got unexpected result instead"));
    EXPECT_EQ(messages->last(KernelNotifications::AUTO_LOGOUT).reason, "Unknown Error");
}

TEST_F(ServiceFacadesTest, AnErrorThatTheCallerHandlesLogsNobodyOut) {
    server.prepare(afterTutorial);
    startUpCompletely();

    server.injectFault(Fault::error(domain::NO_OPPONENT_FOUND), "CombatService/pvpOpponent");
    // Stays empty if the callback never runs, so the comparison below also fails when the error is
    // swallowed.
    std::optional<int> errorType;
    net->proxy<net::CombatServicesProxy>().pvpOpponent(
        "rival", "test", unowned([&](const domain::Reply& reply) { errorType = reply.error()->type(); }));
    finishTransfers();
    EXPECT_EQ(errorType, domain::NO_OPPONENT_FOUND);

    // Products whose purchases cannot be counted are shown as never bought.
    server.injectFault(Fault::error(domain::INVENTORY_ITEM), "ShopService/getBoughtAmounts");
    // An empty optional differs from 0, which separates an answer with no amounts from no answer
    // at all.
    std::optional<size_t> amounts;
    proxy<net::ShopServicesProxy>().purchaseAmounts(
        {"orbs"}, unowned([&](const std::vector<domain::ProductAmount>& answer) { amounts = answer.size(); }));
    finishTransfers();
    EXPECT_EQ(amounts, 0u);
    // Covers both calls above: the first error went to the caller, the second became an empty
    // list. The count is not cleared afterwards, so the 1 at the end belongs to the items alone.
    EXPECT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 0);

    // Items are needed for every fight: an error left unanswered would make them look spent.
    server.injectFault(Fault::error(domain::INVENTORY_ITEM), "InventoryService/getFunctionalItems");
    proxy<net::InventoryServicesProxy>().loadFunctionalItems({}, {});
    finishTransfers();
    EXPECT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 1);
}

TEST_F(ServiceFacadesTest, AfterALogoutOnlyTheUserServiceIsStillCalled) {
    server.prepare(afterTutorial);
    startUpCompletely();
    // Held from before the logout, as looking it up later would not work. The test can then show
    // that the object still exists but sends nothing.
    const Ref<net::UniverseServicesProxy> universe = &proxy<net::UniverseServicesProxy>();
    changeLanguageAgainst(Fault::error(domain::INVALID_SESSION));

    EXPECT_EQ(net->findProxy<net::UserServicesProxy>(), nullptr);
    EXPECT_EQ(net->findProxy<net::CombatServicesProxy>(), nullptr);
    // Start-up and the refused change of language have already made calls; remembering their
    // number lets the comparison below see just those made after the logout.
    const size_t callsBefore = server.callNames().size();
    universe->loadContinent("1_1", {});
    users->changeLanguage("fr_FR", {});
    finishTransfers();
    const std::vector<std::string> calls = server.callNames();
    EXPECT_THAT(std::vector(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end()),
                ElementsAre(SET_LANGUAGE));
}

TEST_F(ServiceFacadesTest, AChestThatMayNotOpenYetTakesTheServersWaitAndCanBeAskedForAgain) {
    server.prepare(veteran);
    startUpCompletely();
    kernel::ChamberSlotVO& slot = *proxy<net::InventoryProxy>().chamber().get(0);
    kernel::ChestVO& chest = *slot.chest();
    // Set beforehand so that the check below can see the refusal take it back, which is what
    // allows the player to ask again.
    chest.setCollect(true);

    server.injectFault(Fault::error(domain::LIMIT_EXCEEDED, "40"), "UserService/openChest");
    proxy<net::UserServicesProxy>().openChest(slot, true, 0);
    finishTransfers();

    EXPECT_FALSE(chest.collect());
    EXPECT_FALSE(chest.open());
    // The data "40" of the refusal has become the chest's wait, and the player stays signed in.
    EXPECT_EQ(chest.wait(), 40);
    EXPECT_EQ(messages->count(KernelNotifications::OPEN_CHEST_REJECT), 1);
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "open-chest");
    EXPECT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 0);
}

TEST_F(ServiceFacadesTest, StartingAnUnlockShowsNothingAndCollectingShowsWhatGrew) {
    server.prepare(veteran);
    startUpCompletely();
    // Watched after the start-up, so that notifications sent during it do not count.
    messages->watch(KernelNotifications::CHEST_REWARDS_RECEIVED, KernelNotifications::CHECK_TUTORIAL_STATES_CHANGED);
    kernel::ChamberMap& chamber = proxy<net::InventoryProxy>().chamber();

    // With false as its second argument the call starts the unlock: the loader is released and the
    // tutorial check runs, but no rewards are announced.
    proxy<net::UserServicesProxy>().openChest(*chamber.get(0), false, -1);
    finishTransfers();
    EXPECT_EQ(messages->count(KernelNotifications::CHEST_REWARDS_RECEIVED), 0);
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "open-chest");
    EXPECT_EQ(messages->last(KernelNotifications::CHECK_TUTORIAL_STATES_CHANGED), kernel::TutorialStateTypeE::CHAMBER);

    // While the first unlocks, the second is bought open.
    // Held, since opening it takes it out of its slot.
    const Ref<kernel::ChestVO> chest = chamber.get(1)->chest();
    chest->setCollect(true);
    proxy<net::UserServicesProxy>().openChest(*chamber.get(1), true, -1);
    finishTransfers();
    const kernel::RewardList rewards = messages->last(KernelNotifications::CHEST_REWARDS_RECEIVED);
    EXPECT_FALSE(rewards.empty());
    // Each reward spans the balance from before to after, so the gain is upperAmount minus amount.
    // A reward with equal ends would show nothing and must not be in the list.
    for (const Ref<kernel::RewardVO>& reward : rewards) EXPECT_LT(reward->amount(), reward->upperAmount());
    // A rare chest brings 2 to 5 premium, which shows beside the premium paid to open it at once.
    const auto premium =
        std::ranges::find_if(rewards, [](const auto& reward) { return reward->subType() == "premium"; });
    // find_if returns end() when there is no premium reward, and the lines below dereference the
    // iterator.
    ASSERT_NE(premium, rewards.end());
    EXPECT_GE((*premium)->upperAmount() - (*premium)->amount(), 2);
    EXPECT_LE((*premium)->upperAmount() - (*premium)->amount(), 5);
    EXPECT_FALSE(chest->collect());
}

TEST_F(ServiceFacadesTest, AHarvestEndsWithItsSoundTheLoaderAndTheHomeTrigger) {
    server.prepare(veteran);
    startUpCompletely();
    const Message<kernel::TriggerValue> homeTrigger("TUTORIAL=HOME_SCREEN");
    messages->watch(homeTrigger);
    // Copied as a number, because the harvest changes the balance that it is compared with.
    const int freeBefore = proxy<net::UserProxy>().userVO()->getBalance(kernel::CurrencyE::FREE).amount();
    kernel::SpotVO& spot = *proxy<net::WorldProxy>().getSpot("1_1_1");

    // The start-up may have left notifications behind, and the next check compares the complete
    // list in its order.
    messages->clear();
    proxy<net::UniverseServicesProxy>().harvest(spot);
    finishTransfers();
    EXPECT_THAT(messages->names(), ElementsAre("RELEASE_LOADER", homeTrigger.name()));
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "continent-harvest-spot");
    EXPECT_GT(proxy<net::UserProxy>().userVO()->getBalance(kernel::CurrencyE::FREE).amount(), freeBefore);

    // Asked again at once, the server says how long the spot still has to wait.
    spot.setWait(0);
    proxy<net::UniverseServicesProxy>().harvest(spot);
    finishTransfers();
    EXPECT_GT(spot.wait(), 0);
    // Two of each after two harvests: the refused one also releases the loader and fires the home
    // trigger, so the screen does not stay blocked.
    EXPECT_EQ(messages->count(homeTrigger), 2);
    EXPECT_EQ(messages->count(KernelNotifications::RELEASE_LOADER), 2);
    EXPECT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 0);
}

}  // namespace

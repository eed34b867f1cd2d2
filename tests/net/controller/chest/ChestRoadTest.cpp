/*
 * Drives the chest commands with kernel messages against a faked server, then checks the messages
 * they post back, the server calls they make and the marks they leave on chests and the daily
 * bonus. A test prepares its slots or bonus state by hand, sends a message and reads what the
 * watched messages recorded, with settle() in between where later work has to finish first. Slots
 * are shared between the inventory's chamber and the fixture, and the bonus state is the user
 * proxy's own object. The expected reward amounts follow from the small configuration that the
 * fixture writes.
 */
#include "domain/proto/backpack.pb.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/common/RewardVO.h"
#include "net/controller/chest/ChestCommands.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/user/UserProxy.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using K = KernelNotifications;

class ChestRoadTest : public support::NetStateFixture {
protected:
    // The files are written before loadConfigs() runs, and the fake server and the commands come
    // only after the loading has settled, so each test starts from loaded rules.
    ChestRoadTest() {
        // Two levels of one rarity make the choice of chest visible: a player of level 1 gets
        // 10-20 and one of level 4 gets 40-80, each then multiplied by the factor of the bonus
        // day.
        writeXml("chests", R"(<chests>
            <chest rarity="special" level="1" duration="0"><reward type="currency" subtype="free" amount="10-20"/></chest>
            <chest rarity="special" level="4" duration="0"><reward type="currency" subtype="free" amount="40-80"/></chest>
            </chests>)");
        writeXml("trainingBooks", "<books/>");
        // Day 3 is the last configured day, so a longer streak stays at factor 2.
        writeXml("dailyBonus", R"(<dailyBonus><consecutive><bonus day="1" factor="1"/><bonus day="2" factor="1.5"/>
            <bonus day="3" factor="2"/></consecutive></dailyBonus>)");
        for (const auto* file : {"userlevel", "chamber"}) writeXml(file, "<root/>");
        start();
        get<UserConfigLoaderProxy>().loadConfigs();
        settle();
        fakeServer();
        mapChestCommands(*net);
        messages->watch(K::OPEN_CHEST_PROCEED, K::OPEN_CHEST_REJECT, K::RELEASE_LOADER, K::SHOW_NEED_MORE_CASH,
                        K::CHEST_REWARDS_RECEIVED, K::NEW_CHEST_AVAILABLE);
        // An hour's wait costs 20, so 100 covers the skips paid for here; the test of a short
        // balance lowers it itself.
        user->getBalance(CurrencyE::PREMIUM).setAmount(100);
        person->setLevel(1);
        // The items request needs a response of its own type, while any other call is answered
        // with a plain success.
        answer = [](const std::string& name) {
            if (name == "InventoryService/getFunctionalItems")
                return domain::Reply::of(domain::FunctionalItemsInventoryResponse{});
            domain::ResultResponse success;
            success.set_result(domain::ResultResponse::SUCCESS);
            return domain::Reply::of(success);
        };
    }

    /// Checks, and lets the chest be asked for again.
    void check(ChamberSlotVO& slot) {
        messages->sendKernel(K::OPEN_CHEST_CHECK, &slot);
        // A chest still marked as collecting counts as a running request, and the check of the
        // next slot would be refused because of it.
        slot.chest()->setCollect(false);
    }

    /// A free slot of the chamber with a chest of an hour's wait.
    ChamberSlotVO& slot(int id) {
        auto slot = make<ChamberSlotVO>(id);
        slot->free = true;
        auto chest = make<ChestVO>();
        // This is the full wait, used where no running wait was set: the temporary slot proceeds
        // with exactly these 3600 seconds.
        chest->waitTotal = 3600;
        chest->rewards().push_back(make<RewardVO>(1, RewardVO::FUNCTIONAL_ITEM, "Convert_Small"));
        slot->setChest(chest);
        // A negative id, as the temporary slot has, stays out of the chamber.
        if (id >= 0) get<InventoryProxy>().chamber().set(id, slot);
        // The fixture keeps a reference of its own, so the returned slot outlives this call even
        // when the chamber does not hold it.
        slots.push_back(slot);
        return *slot;
    }

    OpenChestRequest proceeded() const { return messages->last(K::OPEN_CHEST_PROCEED); }

    // Feeds the proxy a state as the server would send it and returns the proxy's own object, so
    // the test sees what the commands change and can alter it between two messages.
    DailyBonusVO& bonus(int streak, bool supplied = false) {
        domain::DailyBonus state;
        state.set_login_count_row(static_cast<std::uint32_t>(streak));
        state.set_delta_next_day(3600);
        state.set_days_played(5);
        state.set_supplied(supplied);
        get<UserProxy>().updateBonus(state);
        return *get<UserProxy>().bonus();
    }

    std::vector<Ref<ChamberSlotVO>> slots;
};

// The five accepted checks differ in two answers: whether the chest is collected or merely
// started, and how many seconds were paid for. NO_REST stands where no seconds are passed on.
TEST_F(ChestRoadTest, EachKindOfChestIsOpenedStartedOrPaidFor) {
    ChamberSlotVO& open = slot(0);
    open.chest()->setOpen(true);
    check(open);
    EXPECT_TRUE(proceeded().collect);
    EXPECT_EQ(proceeded().rest, OpenChestRequest::NO_REST);

    ChamberSlotVO& startable = slot(1);
    // A chest that can be started for nothing is not collected, so the request only sets it going.
    startable.setCanStart(true);
    check(startable);
    EXPECT_FALSE(proceeded().collect);

    ChamberSlotVO& unlocking = slot(2);
    unlocking.chest()->setWait(600);
    check(unlocking);
    EXPECT_TRUE(proceeded().collect);
    EXPECT_EQ(proceeded().rest, 600) << "the paid seconds";

    ChamberSlotVO& temporary = slot(ChamberSlotVO::TEMPORARY_ID);
    check(temporary);
    EXPECT_EQ(proceeded().rest, 3600);

    ChamberSlotVO& waiting = slot(3);
    check(waiting);
    EXPECT_TRUE(proceeded().collect);
    EXPECT_EQ(proceeded().rest, OpenChestRequest::NO_REST) << "paid in full, but the server counts the time";
    EXPECT_EQ(messages->count(K::OPEN_CHEST_PROCEED), 5);

    ChamberSlotVO& occupied = slot(4);
    // This slot has the same 600 seconds as slot 2 and differs only in not being free, which is
    // enough to stop the check without a sixth request.
    occupied.free = false;
    occupied.chest()->setWait(600);
    check(occupied);
    EXPECT_EQ(messages->count(K::OPEN_CHEST_PROCEED), 5) << "a chest that runs by itself cannot be skipped";
}

TEST_F(ChestRoadTest, AShortBalanceShowsThePriceAndTheWayBack) {
    // One below the price of 20 for the hour that is left, so the check must stop at the dialog.
    user->getBalance(CurrencyE::PREMIUM).setAmount(19);
    ChamberSlotVO& unlocking = slot(0);
    unlocking.chest()->setWait(3600);
    messages->sendKernel(K::OPEN_CHEST_CHECK, &unlocking);
    ASSERT_EQ(messages->count(K::SHOW_NEED_MORE_CASH), 1);
    EXPECT_EQ(messages->count(K::OPEN_CHEST_PROCEED), 0);
    const NeedMoreCashVO cash = messages->last(K::SHOW_NEED_MORE_CASH);
    EXPECT_EQ(cash.price->amount(), 20);
    // The dialog carries the message that undoes the opening, so cancelling it can tell the asking
    // screen.
    ASSERT_TRUE(cash.abort);
    EXPECT_EQ(cash.abort->noteName(), "OPEN_CHEST_ABORT");
}

// The screen that asked for the second chest holds the loader; it must hear that nothing will come.
TEST_F(ChestRoadTest, AnotherSlotsRunningRequestRefusesTheCheckButTheSameChestOrAnEmptySlotSendNothing) {
    ChamberSlotVO& busy = slot(0);
    busy.chest()->setOpen(true);
    // The collecting mark on any other slot's chest in the chamber is what makes a request count
    // as running.
    busy.chest()->setCollect(true);
    ChamberSlotVO& asked = slot(1);
    asked.chest()->setOpen(true);
    auto empty = make<ChamberSlotVO>(2);

    // Repeating the check for the busy chest itself is ignored, as is a slot without a chest;
    // neither gets a rejection.
    messages->sendKernel(K::OPEN_CHEST_CHECK, &busy);
    messages->sendKernel(K::OPEN_CHEST_CHECK, empty.get());
    EXPECT_TRUE(messages->names().empty());

    messages->sendKernel(K::OPEN_CHEST_CHECK, &asked);
    // The rejection comes before the release of the loader, and the order is part of the check.
    EXPECT_THAT(messages->names(), testing::ElementsAre("OPEN_CHEST_REJECT", "RELEASE_LOADER"));
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "open-chest");
}

TEST_F(ChestRoadTest, ProceedingMarksTheChestAndAsksTheServerOnceTheItemsAreKnown) {
    ChamberSlotVO& unlocking = slot(0);
    unlocking.chest()->setWait(600);
    messages->sendKernel(K::OPEN_CHEST_PROCEED, {&unlocking, true, 600});
    settle();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "UserService/openChest");
    // The mark is set while the request runs and has to be gone once the answer is handled, or the
    // other slots would stay blocked.
    EXPECT_FALSE(unlocking.chest()->collect());
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "open-chest");
}

TEST_F(ChestRoadTest, TheChamberIsHandedOverWithoutTheSlotsOutsideIt) {
    slot(0);
    slot(ChamberSlotVO::TEMPORARY_ID);
    messages->watch(K::RESPONSE_CHAMBER);
    messages->sendKernel(K::REQUEST_CHAMBER);
    const ChamberMap chamber = messages->last(K::RESPONSE_CHAMBER);
    EXPECT_EQ(chamber.keys(), std::vector<int>{0});
    // The pointers are compared: the answer shares the slot itself and is no copy.
    EXPECT_EQ(chamber.get(0).get(), slots[0].get());
}

TEST_F(ChestRoadTest, BonusChestsFollowTheStreakUpToTheLastDayAndTheLevelOfThePlayer) {
    // The streak of 2 makes day 2 today, with factor 1.5. The chests are looked up by day number,
    // not by position.
    DailyBonusVO& state = bonus(2);
    messages->sendKernel(K::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS);
    ASSERT_TRUE(state.consecutiveBaseChest);
    EXPECT_EQ(state.consecutiveBaseChest->rarity(), RarityE::SPECIAL);
    EXPECT_EQ(messages->count(K::NEW_CHEST_AVAILABLE), 1);
    ASSERT_EQ(state.consecutiveChests.size(), 2u);
    BonusChestVO& today = *state.consecutiveChests.at(2);
    EXPECT_EQ(today.factor(), 1.5);
    // The level 1 chest gives at most 20, and 20 times 1.5 is 30.
    EXPECT_EQ(today.rewards().at(0)->upperAmount(), 30);

    messages->sendKernel(K::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS);
    EXPECT_EQ(messages->count(K::NEW_CHEST_AVAILABLE), 1) << "the same level needs no new configuration";

    // After a level-up the day chests are built anew, so that they show the new level's rewards.
    person->setLevel(4);
    messages->sendKernel(K::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS);
    EXPECT_EQ(messages->count(K::NEW_CHEST_AVAILABLE), 2);
    // Still day 2, but now from the level 4 chest: 80 times 1.5 is 120.
    EXPECT_EQ(state.consecutiveChests.at(2)->rewards().at(0)->upperAmount(), 120);

    // A streak of 9 runs past the three configured days, so today and tomorrow both stop at day 3.
    state.consecutiveLogins = 9;
    messages->sendKernel(K::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS);
    EXPECT_EQ(state.today(), 3);
    EXPECT_EQ(state.tomorrow(), 3);
    EXPECT_EQ(state.consecutiveChests.at(3)->factor(), 2);
}

TEST_F(ChestRoadTest, ABonusIsClaimedOnceAndTheLoaderIsReleasedEitherWay) {
    DailyBonusVO& state = bonus(1);
    // The day chests have to exist before the claim, because the claimed reward is that of today's
    // chest.
    messages->sendKernel(K::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS);
    messages->sendKernel(K::CLAIM_DAILY_BONUS, &state);
    settle();
    EXPECT_EQ(calls.back().name, "UserService/claimDailyBonus");
    EXPECT_FALSE(state.consecutiveChests.at(1)->collect());
    EXPECT_EQ(messages->count(K::CHEST_REWARDS_RECEIVED), 1);
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "claim-bonus");

    const std::size_t callsBefore = calls.size();
    // With the bonus marked as supplied, a second claim makes no server call and brings no
    // rewards, yet the loader must still be released.
    state.setSupplied(true);
    messages->clear();
    messages->sendKernel(K::CLAIM_DAILY_BONUS, &state);
    settle();
    EXPECT_EQ(calls.size(), callsBefore);
    EXPECT_THAT(messages->names(), testing::ElementsAre("RELEASE_LOADER"));
}

}  // namespace
}  // namespace net

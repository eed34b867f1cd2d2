/*
 * Applies hand-built backpacks to a started client and checks what they change and which messages
 * they send. The fixture starts up with a prepared player, watches the user, monster and currency
 * messages, and clears its record, so a test sees only what its own backpack caused. The tests
 * cover parts that stand alone, the order of the messages, and numbers too large for a signed
 * 32-bit integer.
 */
#include <limits>

#include "domain/proto/backpack.pb.h"
#include "kernel/combat/Seed.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/monster/RegenerationVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/services/BaseServicesProxy.h"
#include "net/model/services/backPack.h"
#include "net/model/user/UserProxy.h"
#include "support/net/NetFixture.h"

using kernel::CurrencyE;
using kernel::KernelNotifications;
using kernel::TriggerValue;
using testing::ElementsAre;
using testing::Pair;

namespace {

// A trigger's name is its whole text, and the tests compare that name with the names of the
// messages sent.
const Message<TriggerValue> FREE_TRIGGER("TUTORIAL=CURRENCY_FREE_AMOUNT");
const Message<TriggerValue> PREMIUM_TRIGGER("TUTORIAL=CURRENCY_PREMIUM_AMOUNT");
const Message<TriggerValue> PVP_TRIGGER("TUTORIAL=CURRENCY_PVP_AMOUNT");

/// A player with 500 free and 50 premium currency, whose state a backpack changes.
class BackPackTest : public support::NetFixture {
protected:
    BackPackTest() {
        server.prepare(support::players::afterTutorial);
        startUpCompletely();
        messages->watch(KernelNotifications::RESPONSE_USER, KernelNotifications::RESPONSE_USER_MONSTERS, FREE_TRIGGER,
                        PREMIUM_TRIGGER, PVP_TRIGGER);
        // Drops whatever was recorded up to here; otherwise the tests that compare the full list
        // of names could find messages that no backpack sent.
        messages->clear();
    }

    void apply(const domain::BackPack& backPack) { net::applyBackPack(*net, backPack, {}); }

    kernel::UserVO& user() const { return *proxy<net::UserProxy>().userVO(); }
};

TEST_F(BackPackTest, ASeedAloneSetsTheGeneratorAndNothingElse) {
    domain::BackPack backPack;
    // The seed comes as a 64-bit number, of which the low 32 bits count: 2^32 + 5 gives 5.
    backPack.set_seed((1ULL << 32) + 5);
    backPack.set_seed_index(7);
    apply(backPack);

    EXPECT_EQ(kernel::Seed::instance().seed(), 5);
    EXPECT_EQ(kernel::Seed::instance().iterator(), 7u);
    // A seed changes nothing that a screen shows, so not even RESPONSE_USER may go out.
    EXPECT_TRUE(messages->names().empty());
}

TEST_F(BackPackTest, BalancesSendTheirTriggersInOrderAndTheUserOnce) {
    domain::BackPack backPack;
    // The triggers are expected in this same order. FREE falls from 500 to 400 while PREMIUM rises
    // from 50 to 60, which covers both directions.
    for (const auto& [currency, value] :
         {std::pair{domain::FREE, 400.0}, {domain::PREMIUM, 60.0}, {domain::PVP, 3.0}}) {
        domain::Balance& balance = *backPack.add_user_balances();
        balance.set_type(currency);
        balance.set_value(value);
    }
    apply(backPack);

    EXPECT_THAT(messages->names(),
                ElementsAre(FREE_TRIGGER.name(), PREMIUM_TRIGGER.name(), PVP_TRIGGER.name(), "RESPONSE_USER"));
    // A smaller amount still triggers, with the new value.
    EXPECT_EQ(messages->last(FREE_TRIGGER).text, "400");
    EXPECT_EQ(user().getBalance(CurrencyE::FREE).amount(), 400);
    EXPECT_EQ(user().getBalance(CurrencyE::PVP).amount(), 3);
}

TEST_F(BackPackTest, CountsAtTheLimitOfTheirNumberArriveWholeAndTheFightKeepsItsReadingOfTheLevel) {
    // The largest unsigned 32-bit number. Read as a signed one it is -1, so a careless conversion
    // shows up as a negative count or wait.
    constexpr std::uint32_t LARGEST = 4'294'967'295u;
    auto& inventory = proxy<net::InventoryProxy>();
    // Points at the client's own record. The backpack below uses its id, so the update has to land
    // in this object for the checks at the end to see it.
    const kernel::MonsterVO* known = nullptr;
    for (const auto& [id, monster] : inventory.monsters()) {
        if (monster->sku() == "Cindercub") known = monster.get();
    }
    ASSERT_TRUE(known);

    domain::BackPack backPack;
    domain::MonsterTrainingPoints& points = *backPack.add_training_points();
    points.set_sku("Sproutle");
    points.set_points(LARGEST);
    domain::FunctionalItem& item = *backPack.add_items();
    item.set_id("Convert_Small");
    item.set_amount(LARGEST);
    domain::Monster& monster = *backPack.add_monster();
    monster.set_id(known->id());
    monster.set_sku("Cindercub");
    monster.set_level(LARGEST);
    monster.set_current_health(10);
    monster.set_max_health(100);
    monster.set_seconds_to_max_health(LARGEST);
    domain::ChamberSlot& slot = *backPack.add_chamber();
    slot.set_id(1);
    slot.set_rarity(domain::ChamberSlot::COMMON);
    slot.set_level(LARGEST);
    slot.set_cooldown(LARGEST);
    apply(backPack);

    EXPECT_EQ(inventory.trainingPoints().get("Sproutle", 0), LARGEST);
    EXPECT_EQ(inventory.functionalItemAmount("Convert_Small"), LARGEST);
    // The amount stays whole above, but the charges are an int and stop at its largest value
    // instead of wrapping round.
    EXPECT_EQ(inventory.functionalItems().get("Convert_Small")->activityCharges(), std::numeric_limits<int>::max());
    // The level has two readings: shownLevel() keeps the unsigned number, level() the signed one.
    // They differ only above 2,147,483,647.
    EXPECT_EQ(known->shownLevel(), LARGEST);
    EXPECT_EQ(known->level(), -1) << "the fight reads the level as the signed number that the server replays";
    EXPECT_EQ(known->healthRegeneration().timeToMax(), std::numeric_limits<int>::max())
        << "136 years read as the longest wait that a timer counts, not as -1 s";
    const kernel::ChamberSlotVO* chamber = inventory.chamber().get(1);
    ASSERT_TRUE(chamber && chamber->chest());
    // The chest's level keeps its full unsigned value, while its wait is cut to the largest int,
    // like the time to full health above.
    EXPECT_EQ(chamber->chest()->level(), LARGEST);
    EXPECT_EQ(chamber->chest()->wait(), std::numeric_limits<int>::max());
}

TEST_F(BackPackTest, UnreadMessagesAreCountedByKind) {
    domain::BackPack backPack;
    backPack.mutable_unread_messages()->set_news(2);
    apply(backPack);

    EXPECT_EQ(user().notifications.newMessages, 2);
    // News is counted under key 3. The kinds 0 and 1 are listed with 0 although the backpack did
    // not name them, and the total is 2.
    EXPECT_THAT(user().notifications.newMessageDetails, ElementsAre(Pair(0, 0), Pair(1, 0), Pair(3, 2)));
    EXPECT_EQ(messages->count(KernelNotifications::RESPONSE_USER), 1);
}

TEST_F(BackPackTest, ExperienceAloneKeepsTheLevel) {
    domain::BackPack backPack;
    // Only the experience is set. The level has to stay at the player's 2 and must not fall to a
    // default.
    backPack.set_user_xp(3);
    apply(backPack);

    EXPECT_EQ(user().person().level(), 2);
    EXPECT_EQ(user().person().xp(), 3);
}

}  // namespace

#include "domain/proto/backpack.pb.h"
#include "kernel/combat/Seed.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/vo/user/UserVO.h"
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
        messages->clear();
    }

    void apply(const domain::BackPack& backPack) { net::applyBackPack(*net, backPack, {}); }

    kernel::UserVO& user() const { return *proxy<net::UserProxy>().userVO(); }
};

TEST_F(BackPackTest, ASeedAloneSetsTheGeneratorAndNothingElse) {
    domain::BackPack backPack;
    backPack.set_seed((1ULL << 32) + 5);
    backPack.set_seed_index(7);
    apply(backPack);

    EXPECT_EQ(kernel::Seed::instance().seed(), 5);
    EXPECT_EQ(kernel::Seed::instance().iterator(), 7u);
    EXPECT_TRUE(messages->names().empty());
}

TEST_F(BackPackTest, BalancesSendTheirTriggersInOrderAndTheUserOnce) {
    domain::BackPack backPack;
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

TEST_F(BackPackTest, UnreadMessagesAreCountedByKind) {
    domain::BackPack backPack;
    backPack.mutable_unread_messages()->set_news(2);
    apply(backPack);

    EXPECT_EQ(user().notifications.newMessages, 2);
    EXPECT_THAT(user().notifications.newMessageDetails, ElementsAre(Pair(0, 0), Pair(1, 0), Pair(3, 2)));
    EXPECT_EQ(messages->count(KernelNotifications::RESPONSE_USER), 1);
}

TEST_F(BackPackTest, ExperienceAloneKeepsTheLevel) {
    domain::BackPack backPack;
    backPack.set_user_xp(3);
    apply(backPack);

    EXPECT_EQ(user().person().level(), 2);
    EXPECT_EQ(user().person().xp(), 3);
}

}  // namespace

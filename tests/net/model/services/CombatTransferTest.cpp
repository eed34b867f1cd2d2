/*
 * Plays fights through the combat facade against the fixture's server and checks what each
 * transferred log leaves behind: the last result, the notifications and the analytics parameters.
 * Each test begins with a START_STAGE log from startFight; a verdict is provoked by a second log,
 * whose CombatTransfer options decide how it is reported. transfer returns after finishTransfers,
 * so expectations can read the facade's state straight away.
 */
#include "domain/proto/combat.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/combat/Seed.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "net/model/services/CombatServicesProxy.h"
#include "platform/runtime/Json.h"
#include "support/net/NetFixture.h"

using domain::CombatAction;
using kernel::KernelNotifications;
using support::players::afterTutorial;

namespace {

// The id means something different for each type: here a stage for START_STAGE, the reason for
// END_STAGE and an item for USE_FUNCTIONAL_ITEM.
domain::CombatLogRequest logOf(CombatAction::CombatActionType type, const std::string& id) {
    domain::CombatLogRequest request;
    CombatAction& action = *request.add_actions();
    action.set_type(type);
    action.set_id(id);
    return request;
}

/// A fight on the first stage, whose log the server judges.
class CombatTransferTest : public support::NetFixture {
protected:
    CombatTransferTest() {
        server.prepare(afterTutorial);
        startUpCompletely();
        messages->watch(KernelNotifications::COMBAT_OVER, KernelNotifications::RESPONSE_COMBAT_RESULT);
    }

    void transfer(const domain::CombatLogRequest& request, const net::CombatTransfer& order = {}) {
        combat().transferCombatLog(request, order);
        finishTransfers();
    }

    void startFight() {
        transfer(logOf(CombatAction::START_STAGE, "1_1_1"), {.onComplete = unowned([this] { started = true; })});
    }

    net::CombatServicesProxy& combat() const { return proxy<net::CombatServicesProxy>(); }

    bool started = false;
};

TEST_F(CombatTransferTest, TheStartOfAFightSeedsTheGeneratorBeforeTheFightBegins) {
    // The generator is a singleton, so a seed left by an earlier test could satisfy the check
    // below; zero rules that out.
    kernel::Seed::instance().setSeed(0);
    startFight();

    EXPECT_TRUE(started);
    EXPECT_NE(kernel::Seed::instance().seed(), 0);
    EXPECT_EQ(combat().lastResult, nullptr);
    EXPECT_EQ(messages->count(KernelNotifications::RESPONSE_COMBAT_RESULT), 0);
}

// One way to end a fight: the reason and the two flags are sent, the rest is expected. The key and
// the analytics value are separate because a surrender gives "surrendered" for one and "surrender"
// for the other.
struct Ending {
    std::string reason;
    bool expectResult;
    bool surrender;
    bool won;
    std::string key;
    std::string analytics;
};

TEST_F(CombatTransferTest, TheVerdictBecomesTheFightsResult) {
    const std::vector<Ending> endings{
        {"opponentDefeated", true, false, true, "won", "won"},
        {"userDefeated", true, false, false, "lost", "lost"},
        {"surrender", true, true, false, "surrendered", "surrender"},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.key);
        // Without this the counts below would add up over the rows instead of being 1 and 0 for
        // each.
        messages->clear();
        startFight();
        transfer(logOf(CombatAction::END_STAGE, ending.reason),
                 {.expectResult = ending.expectResult, .surrender = ending.surrender});

        ASSERT_NE(combat().lastResult, nullptr);
        const kernel::CombatResultVO& result = *combat().lastResult;
        EXPECT_EQ(result.won, ending.won);
        EXPECT_EQ(result.key, ending.key);
        ASSERT_NE(result.location, nullptr);
        EXPECT_EQ(result.location->kindId(), "s_1_1_1");
        EXPECT_NE(result.location, result.original);
        EXPECT_EQ(messages->count(KernelNotifications::RESPONSE_COMBAT_RESULT), 1);
        EXPECT_EQ(messages->count(KernelNotifications::COMBAT_OVER), 0);
        EXPECT_EQ(kernel::Dudiz::params(kernel::Dudiz::COMBAT_COMPLETE)["result"].text(), ending.analytics);
    }
}

TEST_F(CombatTransferTest, AVerdictOnAnIntermediateTransferEndsTheFightWithoutAnswer) {
    startFight();
    // The default order does not ask for a result, so the verdict is announced by COMBAT_OVER;
    // with expectResult it is RESPONSE_COMBAT_RESULT instead.
    transfer(logOf(CombatAction::END_STAGE, "userDefeated"));

    EXPECT_EQ(messages->last(KernelNotifications::COMBAT_OVER), "external");
    EXPECT_EQ(messages->count(KernelNotifications::RESPONSE_COMBAT_RESULT), 0);
    ASSERT_NE(combat().lastResult, nullptr);
    EXPECT_EQ(combat().lastResult->key, "lost");
}

TEST_F(CombatTransferTest, AnImpossibleLogIsLoggedAndCountsAsLost) {
    log.expect("invalid combat");
    startFight();
    // No END_STAGE is sent, so the loss can come only from the refusal of the log.
    transfer(logOf(CombatAction::USE_FUNCTIONAL_ITEM, "NotOwned"), {.expectResult = true});

    ASSERT_NE(combat().lastResult, nullptr);
    EXPECT_FALSE(combat().lastResult->won);
    EXPECT_EQ(combat().lastResult->key, "lost");
}

}  // namespace

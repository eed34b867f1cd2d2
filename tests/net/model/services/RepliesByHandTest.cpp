/*
 * Checks how the monster, user and quest facades react to chosen replies, without a server. The
 * fixture replaces their transport with one that records the name and handler of each call and
 * answers nothing; answer then hands a reply to the oldest waiting handler. Since that handler
 * runs inside answer, a test can look at the state before and after each reply. The callbacks
 * write to one shared list of events, which makes their order visible.
 */
#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "net/model/services/MonsterServicesProxy.h"
#include "net/model/services/QuestServicesProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

using domain::Reply;
using domain::ResultResponse;
using kernel::KernelNotifications;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr auto STORY_STEP = "com.kavro.tindercrag.QuestService.setStoryStep";
constexpr auto TUTORIAL_STEP = "com.kavro.tindercrag.QuestService.setTutorialStep";

// Without an outcome the result field stays unset, which is a different reply from an explicit
// ERROR: a training completes on the first and fails on the second.
Reply resultOf(std::optional<ResultResponse::Result> outcome) {
    ResultResponse response;
    if (outcome) response.set_result(*outcome);
    return Reply::of(response);
}

Reply limitExceeded(const std::string& seconds) {
    domain::ErrorResponse error;
    error.set_type(domain::LIMIT_EXCEEDED);
    error.set_data(seconds);
    return Reply::of(error);
}

/// The facades with a transport that the test answers by hand, for replies that the dev server never gives.
class RepliesByHandTest : public support::KernelFixture {
protected:
    RepliesByHandTest() {
        net::BaseServicesProxy::replaceTransport([this](const std::string& name, const domain::ProtoMessage&,
                                                        const domain::ResponseHandler& handler,
                                                        const domain::ProtoMessage&) {
            calls.push_back(name);
            handlers.push_back(handler);
        });
        messages->watch(KernelNotifications::RELEASE_LOADER, KernelNotifications::OPEN_CHEST_REJECT);
    }

    ~RepliesByHandTest() override { messages->dispose(); }

    // At least one call must be waiting, since front() of an empty vector is undefined. The
    // handler is copied and removed before it runs because it may send the next call at once,
    // which appends to the same vector.
    void answer(const Reply& reply) {
        const domain::ResponseHandler handler = handlers.front();
        handlers.erase(handlers.begin());
        handler(reply);
    }

    // Must be declared before `monsters`, whose initializer uses it. Both are set up before the
    // constructor's body replaces the transport.
    Ref<support::MessageRecorder> messages = make<support::MessageRecorder>();
    net::MonsterServicesProxy& monsters = messages->mapProxy<net::MonsterServicesProxy>("http://server/", "quorbits");
    Ref<kernel::MonsterVO> monster = make<kernel::MonsterVO>("m1", "Cindercub");
    std::vector<std::string> calls;
    std::vector<domain::ResponseHandler> handlers;
    std::vector<std::string> events;
    Callback<> completed = unowned([this] { events.push_back("completed"); });
    Callback<> failed = unowned([this] { events.push_back("failed"); });
    Callback<std::string> released = unowned([this](const std::string& id) { events.push_back("released " + id); });
};

struct Outcome {
    std::optional<ResultResponse::Result> result;
    std::vector<std::string> events;
};

TEST_F(RepliesByHandTest, ATrainingCompletesUnlessTheServerSaysNo) {
    const std::vector<Outcome> outcomes{
        {ResultResponse::SUCCESS, {"completed", "released m1"}},
        {std::nullopt, {"completed", "released m1"}},
        {ResultResponse::ERROR, {"failed", "released m1"}},
    };
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.events.front());
        events.clear();
        monsters.train(*monster, completed, failed);
        // Registered while the training is still unanswered, so the waiter is kept; with no change
        // under way it would be called immediately.
        monsters.whileMonsterIsChanging("m1", released);
        EXPECT_THAT(events, IsEmpty());
        answer(resultOf(outcome.result));
        EXPECT_EQ(events, outcome.events);
    }
}

TEST_F(RepliesByHandTest, ARefusedHealGivesNoHealthButEndsTheChange) {
    monsters.healInstantly(*monster, 300, completed);
    monsters.whileMonsterIsChanging("m1", released);
    answer(resultOf(ResultResponse::ERROR));

    // The missing "completed" shows that the heal was not granted, while the waiter is released
    // all the same.
    EXPECT_THAT(events, ElementsAre("released m1"));
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "monster-heal");
}

TEST_F(RepliesByHandTest, AHealWhoseWaitTheServerCountsDifferentlyRestartsTheRegeneration) {
    monsters.healInstantly(*monster, 300, completed);
    // LIMIT_EXCEEDED carries the server's remaining wait, so "120" becomes a regeneration that
    // reaches its maximum in 120 seconds. The caller's `completed` stays silent.
    answer(limitExceeded("120"));

    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(monster->healthRegeneration().timeToMax(), 120);
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "monster-heal");
}

TEST_F(RepliesByHandTest, WaitersOfAMonsterWithoutChangeAreCalledAtOnceAndOthersInOrder) {
    monsters.whileMonsterIsChanging("m1", released);
    EXPECT_THAT(events, ElementsAre("released m1"));

    events.clear();
    monsters.train(*monster, completed, failed);
    // A second change of the same monster, so two handlers now wait. The first answer goes to the
    // training, which was sent earlier.
    monsters.changeMonsterEquipment("m1", {}, {});
    monsters.whileMonsterIsChanging("m1", released);
    monsters.whileMonsterIsChanging("m1", unowned([this](const std::string&) { events.push_back("second"); }));
    answer(resultOf(ResultResponse::SUCCESS));
    EXPECT_THAT(events, ElementsAre("completed", "released m1", "second"));

    // The first change to end has released them all.
    events.clear();
    answer(resultOf(ResultResponse::SUCCESS));
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(RepliesByHandTest, ARefusedOpeningLeavesAnOpenChestOpenAndNoLongerBeingCollected) {
    auto& users = messages->mapProxy<net::UserServicesProxy>("http://server/", "quorbits");
    const auto slot = make<kernel::ChamberSlotVO>(0);
    const auto chest = make<kernel::ChestVO>();
    slot->setChest(chest);
    chest->setOpen(true);
    // The chest starts both open and being collected, so the checks can tell that a refusal takes
    // back the second flag and leaves the first.
    chest->setCollect(true);

    users.openChest(*slot, true, -1);
    answer(resultOf(ResultResponse::ERROR));

    EXPECT_FALSE(chest->collect());
    EXPECT_TRUE(chest->open());
    EXPECT_EQ(messages->count(KernelNotifications::OPEN_CHEST_REJECT), 1);
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "open-chest");
}

TEST_F(RepliesByHandTest, StepsGoOutOneAtATimeButStoriesDoNotWaitForTutorials) {
    auto& quests = messages->mapProxy<net::QuestServicesProxy>("http://server/", "quorbits");
    // Step 1 goes out and holds back step 2 and the final story step, while the tutorial step is
    // sent beside it: two calls so far.
    quests.setStoryStep("intro", 1, 3);
    quests.setStoryStep("intro", 2, 3);
    quests.setTutorialStep("map", 0, 2);
    quests.setStoryStep("intro", net::QuestServicesProxy::FINISHED, 3);
    EXPECT_THAT(calls, ElementsAre(STORY_STEP, TUTORIAL_STEP));

    // Answers step 1, which lets step 2 out as the third call. The waiting handlers are now the
    // tutorial's and then that of step 2.
    answer(resultOf(ResultResponse::SUCCESS));
    EXPECT_EQ(calls.size(), 3);
    // This one answers the tutorial and frees nothing; the next answers step 2 and sends the final
    // story step, the fourth call.
    answer(resultOf(ResultResponse::SUCCESS));
    answer(resultOf(ResultResponse::SUCCESS));
    EXPECT_EQ(calls.size(), 4);
    EXPECT_THAT(calls, ElementsAre(STORY_STEP, TUTORIAL_STEP, STORY_STEP, STORY_STEP));
}

}  // namespace

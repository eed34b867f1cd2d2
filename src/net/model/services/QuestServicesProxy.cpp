/*
 * Reports story, tutorial and mini-game progress and collects rewards. Story and tutorial steps go
 * through two queues that share one sending routine: the front step stays queued while its request
 * is under way, and its reply removes it and sends the next. Rewards and mini-game marks skip the
 * queues and go out directly; a loader covers the tutorial reward and the mini-game mark until
 * they are answered.
 */
#include "net/model/services/QuestServicesProxy.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/quest.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "net/model/quest/AchievementsProxy.h"

namespace net {
namespace {

using kernel::Dudiz;

constexpr auto TUTORIAL_REWARD_HOLDER = "tutorial-reward";
constexpr auto MINI_GAME_HOLDER = "mark-mini-game";

}  // namespace

void QuestServicesProxy::collectAchievementReward(const std::string& achievementId, const std::string& source) {
    auto* quests = service<domain::QuestService>();
    if (!quests) return;

    domain::CollectRewardRequest request;
    request.set_source_id(achievementId);
    quests->collectAchievementReward(request, bind(this, [this, source](const domain::Reply& reply) {
                                         const auto* collected =
                                             examineResult<domain::CollectAchievementRewardResponse>(
                                                 reply, Receipt::from(source));
                                         // Without a valid response there is no achievement to
                                         // take over, so the known ones stay as they are.
                                         if (!collected) return;
                                         proxy<AchievementsProxy>().updateAchievements({collected->achievement()});
                                     }));
}

void QuestServicesProxy::setStoryStep(const std::string& id, int step, int lastStep) {
    enqueue(storySteps_, {id, step, lastStep});
}

void QuestServicesProxy::setTutorialStep(const std::string& id, int step, int lastStep) {
    enqueue(tutorialSteps_, {id, step, lastStep});
}

void QuestServicesProxy::collectTutorialReward(const std::string& id, const std::string& source) {
    auto* quests = service<domain::QuestService>();
    if (!quests) return;

    requestLoader(TUTORIAL_REWARD_HOLDER);
    quests->payoutTutorial(idRequest(id), bind(this, [this, source](const domain::Reply& reply) {
                               // The returned response is not used, and the loader is released
                               // whatever the reply holds.
                               examineResult<domain::ResultResponse>(reply, Receipt::from(source));
                               releaseLoader(TUTORIAL_REWARD_HOLDER);
                           }));
}

void QuestServicesProxy::markMiniGame(const std::string& id, bool done) {
    auto* quests = service<domain::QuestService>();
    if (!quests) return;

    requestLoader(MINI_GAME_HOLDER);
    domain::MarkTutorialRequest request;
    request.set_done(done);
    request.set_id(id);
    quests->markMiniGame(request, bind(this, [this](const domain::Reply& reply) {
                             onResult(reply);
                             releaseLoader(MINI_GAME_HOLDER);
                         }));
}

void QuestServicesProxy::enqueue(StepQueue& queue, Step step) {
    queue.push_back(std::move(step));
    // A size of 1 means the queue was empty, so nothing is in flight. With more, the reply to the
    // front step sends the next; sending here too would put two requests in flight.
    if (queue.size() == 1) sendFirst(queue);
}

void QuestServicesProxy::sendFirst(StepQueue& queue) {
    auto* quests = service<domain::QuestService>();
    // Clearing matters: a step left behind would keep the size above 1 on later calls, and
    // `enqueue` would never send again.
    if (!quests) return queue.clear();

    // The reference stays valid while steps are appended, as a deque's `push_back` moves no
    // elements; it ends with `pop_front`.
    const Step& step = queue.front();
    // Both queues have the same type, so the address tells which one this is.
    const bool isStory = &queue == &storySteps_;
    // Steps from 0 up are recorded for analysis; `FINISHED`, which is -1, is only sent to the
    // server. With a `lastStep` of 3, step 2 is recorded as not completed and step 3 as completed.
    if (step.step > FINISHED) {
        const bool last = step.step == step.lastStep;
        if (isStory) {
            Dudiz::hook().commit(Dudiz::Story{.id = step.id, .step = step.step, .completed = last});
        } else {
            Dudiz::hook().commit(Dudiz::Tutorial{.id = step.id, .step = step.step, .completed = last});
        }
    }
    // The queue is captured by reference, which works because it is a member of this proxy and not
    // a local.
    const auto onAnswered = bind(this, [this, &queue](const domain::Reply& reply) {
        onResult(reply);
        // The step is dropped whatever the reply says, so a refused step does not block those
        // behind it.
        queue.pop_front();
        if (!queue.empty()) sendFirst(queue);
    });
    if (isStory) {
        domain::StoryStepRequest request;
        request.set_id(step.id);
        request.set_step(step.step);
        quests->setStoryStep(request, onAnswered);
    } else {
        domain::TutorialStepRequest request;
        request.set_id(step.id);
        request.set_step(step.step);
        quests->setTutorialStep(request, onAnswered);
    }
}

}  // namespace net

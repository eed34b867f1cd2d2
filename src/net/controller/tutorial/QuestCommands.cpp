/*
 * Connects the messages about tutorials, stories and achievements to the proxies that do the work.
 * The commands are thin: each takes the payload of its message and passes it to a quest proxy or
 * to the quest services. The story and tutorial commands also look at what is left afterwards, and
 * announce when their list has run empty. CheckTutorialsAndStoriesDoneCommand takes part of the
 * mapping down again once both lists are empty, so its unmapKernel calls and the mapping at the
 * end of the file have to be kept in step.
 */
#include "net/controller/tutorial/QuestCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/quest/SetStepVO.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "net/NetModuleNotifications.h"
#include "net/controller/tutorial/TriggerCommands.h"
#include "net/controller/tutorial/TutorialCommands.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/quest/StoryProxy.h"
#include "net/model/quest/TutorialPreventionProxy.h"
#include "net/model/quest/TutorialProxy.h"
#include "net/model/services/QuestServicesProxy.h"

namespace net {

using namespace kernel;

void CheckTutorialsAndStoriesDoneCommand::execute() {
    // The stories are set up long before the tutorials, whose steps still need these messages.
    const auto& tutorials = proxy<TutorialProxy>();
    // Until the tutorials are initialized, an empty list does not mean that they are finished, so
    // nothing may be unmapped yet.
    if (!tutorials.initialized()) return;
    // One open entry in either list keeps all six messages mapped, because they are released
    // together.
    if (!tutorials.tutorials().empty() || !proxy<StoryProxy>().stories().empty()) return;
    // The messages for achievements and for the tutorial prevention popups stay mapped, since they
    // do not depend on an open tutorial or story.
    unmapKernel(KernelNotifications::SET_TUTORIAL_STEP);
    unmapKernel(KernelNotifications::COLLECT_TUTORIAL_REWARD);
    unmapKernel(KernelNotifications::MARK_ALL_TUTORIALS);
    unmapKernel(KernelNotifications::SET_STORY_STEP);
    unmapKernel(KernelNotifications::TUTORIAL_HIDDEN);
    unmapKernel(KernelNotifications::REQUEST_TUTORIAL_STATES);
}

namespace {

constexpr auto TUTORIAL_REWARD_SOURCE = "tutorial";

class SetTutorialStepCommand final : public mvc::Command<SetStepVO> {
public:
    void execute(const SetStepVO& step) override { proxy<TutorialProxy>().setStep(step.id, step.step); }
};

class SetStoryStepCommand final : public mvc::Command<SetStepVO> {
public:
    // The step is stored first, because the check below has to see the list as setStoryStep leaves
    // it. Only a negative step can announce the end: step 2 sends nothing even if no story is
    // open, while step -1 sends STORIES_ALL_DONE if no story remains.
    void execute(const SetStepVO& step) override {
        auto& stories = proxy<StoryProxy>();
        stories.setStoryStep(step.id, step.step);
        if (step.step < 0 && stories.stories().empty()) sendKernel(KernelNotifications::STORIES_ALL_DONE);
    }
};

class CollectTutorialRewardCommand final : public mvc::Command<TutorialVO*> {
public:
    // A null tutorial is ignored. The source is fixed here, whereas a request for an achievement's
    // reward brings its own.
    void execute(TutorialVO* tutorial) override {
        if (tutorial) proxy<QuestServicesProxy>().collectTutorialReward(tutorial->id, TUTORIAL_REWARD_SOURCE);
    }
};

class TutorialHiddenCommand final : public mvc::Command<> {
public:
    void execute() override {
        auto& tutorials = proxy<TutorialProxy>();
        // The flag is cleared before TUTORIALS_ALL_DONE goes out, so whoever reacts to that
        // message no longer finds a tutorial marked as active.
        tutorials.setHasActive(false);
        if (tutorials.tutorials().empty()) sendKernel(KernelNotifications::TUTORIALS_ALL_DONE);
    }
};

class MarkAllTutorialsCommand final : public mvc::Command<> {
public:
    void execute() override { proxy<TutorialProxy>().markAll(); }
};

class TutorialPreventionPopupOpenedCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& id) override { proxy<TutorialPreventionProxy>().popupOpened(id); }
};

class TutorialPreventionPopupClosedCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& id) override { proxy<TutorialPreventionProxy>().popupClosed(id); }
};

class RequestAchievementsCommand final : public mvc::Command<Callback<AchievementMap>> {
public:
    // The answer goes to the callback in the payload and not out as a message;
    // RequestTutorialStatesCommand uses this to continue its chain with addAchievements.
    void execute(const Callback<AchievementMap>& onComplete) override {
        proxy<AchievementsProxy>().requestAchievements(onComplete);
    }
};

class CollectAchievementRewardCommand final : public mvc::Command<AchievementRewardRequest> {
public:
    void execute(const AchievementRewardRequest& request) override {
        proxy<QuestServicesProxy>().collectAchievementReward(request.id, request.source);
    }
};

}  // namespace

// Messages of the net module are mapped with map and those of the kernel with mapKernel. A kernel
// message added here that serves only tutorials or stories also needs its unmapKernel in
// CheckTutorialsAndStoriesDoneCommand.
void mapTutorialCommands(const mvc::Actor& actor) {
    actor.map<SetupTutorialCommand>(NetModuleNotifications::SETUP_TUTORIAL);
    actor.map<SetupTutorialsDoneCommand>(NetModuleNotifications::SETUP_TUTORIALS_DONE);
    actor.map<SetupStoryCommand>(NetModuleNotifications::SETUP_STORY);
    actor.map<SetupStoriesDoneCommand>(NetModuleNotifications::SETUP_STORIES_DONE);
    actor.map<RemoveTutorialTriggerCommand>(NetModuleNotifications::REMOVE_TUTORIAL_TRIGGER);
    actor.map<RemoveStoryTriggerCommand>(NetModuleNotifications::REMOVE_STORY_TRIGGER);
    actor.mapKernel<SetTutorialStepCommand>(KernelNotifications::SET_TUTORIAL_STEP);
    actor.mapKernel<SetStoryStepCommand>(KernelNotifications::SET_STORY_STEP);
    actor.mapKernel<CollectTutorialRewardCommand>(KernelNotifications::COLLECT_TUTORIAL_REWARD);
    actor.mapKernel<TutorialHiddenCommand>(KernelNotifications::TUTORIAL_HIDDEN);
    actor.mapKernel<MarkAllTutorialsCommand>(KernelNotifications::MARK_ALL_TUTORIALS);
    actor.mapKernel<TutorialPreventionPopupOpenedCommand>(KernelNotifications::TUTORIAL_PREVENTION_POPUP_OPENED);
    actor.mapKernel<TutorialPreventionPopupClosedCommand>(KernelNotifications::TUTORIAL_PREVENTION_POPUP_CLOSED);
    actor.mapKernel<RequestAchievementsCommand>(KernelNotifications::REQUEST_ACHIEVEMENTS);
    actor.mapKernel<CollectAchievementRewardCommand>(KernelNotifications::COLLECT_ACHIEVEMENT_REWARD);
}

}  // namespace net

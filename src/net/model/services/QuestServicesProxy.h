#pragma once

#include <deque>

#include "net/model/services/BaseServicesProxy.h"

namespace net {

/// Reports the player's progress in stories, tutorials and mini-games, and collects the rewards of quests.
class QuestServicesProxy final : public BaseServicesProxy {
public:
    /// The step of a story or tutorial that has ended.
    static constexpr int FINISHED = -1;

    using BaseServicesProxy::BaseServicesProxy;

    void collectAchievementReward(const std::string& achievementId, const std::string& source);

    /// Steps are sent one at a time and in order; stories and tutorials do not wait for each other.
    void setStoryStep(const std::string& id, int step, int lastStep);
    void setTutorialStep(const std::string& id, int step, int lastStep);

    void collectTutorialReward(const std::string& id, const std::string& source);
    void markMiniGame(const std::string& id, bool done = true);

private:
    struct Step {
        std::string id;
        int step;
        int lastStep;
    };

    /// The first step of a queue is the one in flight.
    using StepQueue = std::deque<Step>;

    void enqueue(StepQueue& queue, Step step);
    void sendFirst(StepQueue& queue);

    StepQueue storySteps_;
    StepQueue tutorialSteps_;
};

}  // namespace net

// Stories, tutorials and achievements.

#include "devserver/calls/Api.h"
#include "devserver/rules/economy.h"
#include "devserver/rules/messages.h"
#include "devserver/rules/progress.h"
#include "domain/proto/quest.pb.h"

namespace devserver {
namespace {

using namespace domain;

// Guards the calls below against ids that the configuration does not know. It returns the entry
// for callers that need its content; the others call it just for the refusal, whose error type
// they can choose.
Xml listed(const Call& call, const std::string& overview, const std::string& id, ErrorType type = INVALID_ARGUMENT) {
    Xml entry = call.config[overview].childWith("id", id);
    require(bool(entry), fmt::format("{} does not list {}", overview, id), type);
    return entry;
}

void setStoryStep(Call& call, const StoryStepRequest& request) {
    listed(call, "stories/stories", request.id());
    auto& stories = call.player.stories;
    // A negative step ends the story. The erase comes before the lookup, so the next line finds
    // nothing and cannot store the negative step. A story that the player does not have is ignored
    // rather than started.
    if (request.step() < 0) stories.erase(request.id());
    if (stories.contains(request.id())) stories[request.id()] = request.step();
}

/// A tutorial always starts at its first slide, so only its end matters.
void setTutorialStep(Call& call, const TutorialStepRequest& request) {
    // Checked for any step, so an unknown tutorial is refused even where the step itself would
    // change nothing.
    listed(call, "tutorials/tutorials", request.id());
    if (request.step() < 0) call.player.tutorials.erase(request.id());
}

/// A tutorial that was interrupted after its payout asks again, and gets nothing.
void payoutTutorial(Call& call, const IdRequest& request) {
    const Xml tutorial = listed(call, "tutorials/tutorials", request.id());
    // `insert` reports true only for an id that was not there yet, so recording the payout and
    // deciding whether to grant it are one step.
    if (call.player.paidTutorials.insert(request.id()).second) grantRewards(call, tutorial);
}

void markMiniGame(Call& call, const MarkTutorialRequest& request) {
    listed(call, "miniGames", request.id());
    // The set holds what is still unseen, so marking a game as done removes it and the opposite
    // puts it back.
    if (request.done()) {
        call.player.unseenMiniGames.erase(request.id());
    } else {
        call.player.unseenMiniGames.insert(request.id());
    }
}

ResultResponse revalidateAchievement(Call& call, const IdRequest& request) {
    listed(call, "achievements", request.id(), ACHIEVEMENT);
    // Must precede the message below, which is built from the player's state at that moment. The
    // achievement is put into the reply whether or not this update changed it, so the client gets
    // an answer about the one it asked for.
    updateAchievements(call);

    ResultResponse response;
    response.set_result(ResultResponse::SUCCESS);
    *response.mutable_back_pack()->add_achievements() = achievementMessage(call.player, request.id());
    return response;
}

CollectAchievementRewardResponse collectAchievementReward(Call& call, const CollectRewardRequest& request) {
    const Xml achievement = listed(call, "achievements", request.source_id(), ACHIEVEMENT);
    // This call does the collecting as well as the test: it yields false when no step is ready.
    // The message is built afterwards and so shows the state after collection.
    require(collectAchievementStep(call, achievement), "Nothing to collect", ACHIEVEMENT);

    CollectAchievementRewardResponse response;
    *response.mutable_achievement() = achievementMessage(call.player, request.source_id());
    return response;
}

}  // namespace

void addQuestCalls(Api& api) {
    api.add("QuestService/setStoryStep", setStoryStep);
    api.add("QuestService/setTutorialStep", setTutorialStep);
    api.add("QuestService/payoutTutorial", payoutTutorial);
    api.add("QuestService/markMiniGame", markMiniGame);
    api.add("QuestService/collectAchievementReward", collectAchievementReward);
    api.add("UserService/revalidateAchievement", revalidateAchievement);
}

}  // namespace devserver

/*
 * Turns a call's name and request bytes into reply bytes. The constructor lets each group of calls
 * register its handlers in one table, and `answer` looks a handler up, runs it and encodes what it
 * returns. Around most handlers it keeps a copy of the player from before, so that comparing the
 * two states yields the changes for the reply's `BackPack`. Handlers therefore change
 * `call.player` directly, and a refusal leaves those changes half done.
 */
#include "devserver/calls/Api.h"

#include "devserver/rules/messages.h"
#include "devserver/rules/progress.h"

namespace devserver {
namespace {

/// These may arrive before the client has any state to apply a `BackPack` to.
bool comesEarly(const std::string& name) {
    return name == "QuestService/setStoryStep" || name == "UserService/log";
}

void attachChanges(const Call& call, const Player& before, domain::ProtoMessage& response) {
    const auto* field = response.GetDescriptor()->FindFieldByName("back_pack");
    if (!field) return;
    addChanges(call, before,
               dynamic_cast<domain::BackPack&>(*response.GetReflection()->MutableMessage(&response, field)));
}

}  // namespace

Api::Api() {
    addAccountCalls(*this);
    addMonsterCalls(*this);
    addQuestCalls(*this);
    addRewardCalls(*this);
    addRivalCalls(*this);
    addWorldCalls(*this);
}

std::string Api::answer(const std::string& name, Call& call, std::string_view request) const {
    require(handlers_.contains(name), "No such call: " + name);
    const auto& handler = handlers_.at(name);
    try {
        if (comesEarly(name)) return domain::encode(*handler(call, request));

        // Copied before `noteTheDay`, so that whatever a new day changes is reported along with
        // the handler's own changes.
        const Player before = call.player;
        noteTheDay(call);
        const auto response = handler(call, request);
        // Has to run between the handler and `attachChanges`: it sees what the handler did, and
        // its own changes still reach the reply.
        updateAchievements(call);
        attachChanges(call, before, *response);
        return domain::encode(*response);
    } catch (const domain::DecodeError& error) {
        throw Refusal(domain::INVALID_ARGUMENT, error.what());
    }
}

}  // namespace devserver

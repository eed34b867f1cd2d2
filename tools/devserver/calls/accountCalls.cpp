// Start-up and the account's settings.

#include "devserver/calls/Api.h"
#include "devserver/rules/economy.h"
#include "devserver/rules/fights.h"
#include "devserver/rules/messages.h"
#include "devserver/rules/progress.h"
#include "domain/proto/account.pb.h"
#include "domain/proto/bootstrap.pb.h"
#include "kernel/utils/PlayerName.h"
#include "platform/core/text.h"

namespace devserver {
namespace {

using namespace domain;
using kernel::PlayerName;

/// A leftover log that makes no sense must not keep the player out of the game.
void settleInterruptedFight(Call& call, const BootstrapRequest& request) {
    // Reading the log may change the player before it is refused, so the whole player is restored
    // from this copy rather than single fields.
    const Player untouched = call.player;
    try {
        CombatLogRequest log;
        *log.mutable_actions() = request.actions();
        CombatLogResponse ignored;
        readCombatLog(call, log, ignored);
    } catch (const Refusal&) {
        call.player = untouched;
    }
    // Runs whether the log was accepted or refused, and after the restore, which would otherwise
    // bring the fight back.
    leaveFight(call);
    call.player.chests.erase(OUTSIDE_THE_CHAMBER);
}

// The reply is built inside the handler, so achievements are updated here first; the update that
// `Api::answer` makes afterwards would come too late for this message. Settling the fight comes
// before both, so that its outcome counts.
BootstrapResponse bootstrap(Call& call, const BootstrapRequest& request) {
    ++call.player.loginCount;
    settleInterruptedFight(call, request);
    updateAchievements(call);
    return bootstrapMessage(call);
}

void selectSide(Call& call, const SelectSideRequest& request) {
    require(SelectSideRequest::UserSide_IsValid(request.side()), "No such side");
    const Xml rule = call.config["common"].child("changeSide");
    const Xml price = rule.child("price");
    // The counter still holds the changes made before this one: with a `payAfter` of 1, the first
    // change finds 0 and is free, and the second finds 1 and is paid for.
    if (call.player.sideChanges >= intOf(rule, "payAfter"))
        pay(call.player, price.attribute("currency"), intOf(price, "amount"));
    call.player.side = request.side();
    ++call.player.sideChanges;
}

void selectGender(Call& call, const SelectGenderRequest& request) {
    require(SelectGenderRequest::Gender_IsValid(request.gender()), "No such gender");
    call.player.gender = request.gender();
}

void setLanguage(Call& call, const SetLanguageRequest& request) {
    // The underscore makes the request match a whole language code: "en" fits the locale "en_US",
    // while "e" does not.
    const auto isRequested = [&](const Xml& locale) { return locale.text().starts_with(request.language() + "_"); };
    require(std::ranges::any_of(call.config["languages"].children(), isRequested), "No such language");
    call.player.language = request.language();
}

// A name that is not accepted is answered with `ERROR` instead of a `Refusal`, so the call
// completes normally and the player keeps the old name.
ResultResponse setName(Call& call, const IdRequest& request) {
    const bool accepted = PlayerName::taken(request.id());
    // Stored as valid UTF-8 whatever the bytes were.
    if (accepted) call.player.name = text::fromCodePoints(text::toCodePoints(PlayerName::kept(request.id())));

    ResultResponse response;
    response.set_result(accepted ? ResultResponse::SUCCESS : ResultResponse::ERROR);
    return response;
}

NewsMessageResponse getNewsMessages(Call& call, const NoOpRequest&) {
    NewsMessageResponse response;
    for (const Xml& item : call.config["news"].children()) response.add_messages(item.attribute("id"));
    return response;
}

// For calls that change nothing here. The request is still decoded before this runs, so malformed
// bytes are refused, and the `add` for handlers without a result supplies the successful reply.
template <class Request>
void acknowledge(Call&, const Request&) {}

}  // namespace

void addAccountCalls(Api& api) {
    api.add("UserService/bootstrap", bootstrap);
    api.add("UserService/selectSide", selectSide);
    api.add("UserService/selectGender", selectGender);
    api.add("UserService/setLanguage", setLanguage);
    api.add("UserService/setName", setName);
    api.add("UserService/getNewsMessages", getNewsMessages);
    api.add("UserService/setNotificationsEnabled", acknowledge<BooleanRequest>);
    api.add("UserService/log", acknowledge<LogRequest>);
}

}  // namespace devserver

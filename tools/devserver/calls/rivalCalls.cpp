// Whatever involves other players.

#include "devserver/calls/Api.h"
#include "devserver/rules/messages.h"
#include "devserver/rules/rivals.h"
#include "domain/proto/account.pb.h"
#include "domain/proto/pvp.pb.h"

namespace devserver {
namespace {

using namespace domain;

// Reads the same `pvpReward` that `settlePvp` grants after a win, so the loot announced here and
// the loot paid come from one source. A type other than "currency" is announced as a functional
// item.
Reward lootMessage(const Call& call) {
    const Xml reward = pvpReward(call);
    Reward loot;
    loot.set_type(reward.attribute("type") == "currency" ? Reward::CURRENCY : Reward::FUNCTIONAL_ITEM);
    loot.set_sub_type(reward.attribute("subtype"));
    loot.set_amount(intOf(reward, "amount"));
    return loot;
}

// The smallest distance in rating wins, whether above or below: for a player rated 100, a rival at
// 90 (distance 10) is chosen over one at 115 (distance 15). At equal distance the earlier rival in
// the list is taken. There must be at least one rival, because `std::ranges::min` needs a range
// that is not empty.
Player closestRival(const Call& call) {
    return std::ranges::min(rivals(call), {},
                            [&](const Player& rival) { return std::abs(rival.rating - call.player.rating); });
}

bool mayPlayPvp(const Call& call) {
    return call.player.level >= intOf(call.config["pvp"], "enabled");
}

LeaderboardResponse leaderboard(Call& call, const NoOpRequest&) {
    std::vector<Player> players = rivals(call);
    players.push_back(call.player);
    // Highest level first, and experience decides only within a level, so level 5 with 10 xp
    // stands above level 4 with 900 xp. The sort is stable and the player was appended last, so a
    // tie leaves the player below the rival.
    std::ranges::stable_sort(players, std::greater(),
                             [](const Player& player) { return std::pair(player.level, player.xp); });

    LeaderboardResponse response;
    for (const Player& player : players) {
        LeaderboardEntry& entry = *response.add_entry();
        entry.set_id(player.id);
        entry.set_display_name(player.name);
        entry.set_level(player.level);
        entry.set_xp(player.xp);
        // The entry has already been added, so the size is its own rank, counted from 1.
        entry.set_previous_rank(response.entry_size());
        entry.set_country_code(player.country);
    }
    return response;
}

// Changes nothing. The answer is either an empty response or the refusal.
PvpEnterResponse pvpEnter(Call& call, const NoOpRequest&) {
    require(mayPlayPvp(call), "The player's level is too low");
    return {};
}

PvpOpponentResponse pvpOpponent(Call& call, const IdRequest& request) {
    // The player's own id stands for no particular opponent and selects the rival with the closest
    // rating. Any other id has to be that of a known rival.
    const std::optional<Player> rival =
        request.id() == call.player.id ? closestRival(call) : findRival(call, request.id());
    // An unknown rival and a level that is too low give the same error. The check has to stay
    // above the messages, which dereference `rival`.
    require(rival && mayPlayPvp(call), "Nobody to fight", NO_OPPONENT_FOUND);

    PvpOpponentResponse response;
    *response.mutable_person() = personMessage(*rival);
    *response.mutable_team() = teamMessage(*rival, false);
    *response.mutable_loot() = lootMessage(call);
    return response;
}

/// Fights are not recorded. Either PvP inbox holds one made-up report, so that there is something to read.
CombatMessageResponse getCombatMessages(Call& call, const CombatMessageRequest& request) {
    CombatMessageResponse response;
    const bool attacked = request.type() == PVP_ATTACK;
    // Types other than the two PvP inboxes get a response without messages.
    if (!attacked && request.type() != PVP_DEFENSE) return response;

    const Player rival = closestRival(call);
    CombatMessage& report = *response.add_messages();
    report.set_type(request.type());
    report.set_result(CombatMessage::WIN);
    report.set_seconds_since_combat(HOUR);
    *report.add_rewards() = lootMessage(call);
    *report.mutable_own() = personMessage(call.player);
    *report.mutable_own_team() = teamMessage(call.player, attacked);
    *report.mutable_opponent() = personMessage(rival);
    *report.mutable_opponent_team() = teamMessage(rival, false);
    return response;
}

}  // namespace

void addRivalCalls(Api& api) {
    api.add("UserService/leaderboard", leaderboard);
    api.add("UserService/getCombatMessages", getCombatMessages);
    api.add("CombatService/pvpEnter", pvpEnter);
    api.add("CombatService/pvpOpponent", pvpOpponent);
}

}  // namespace devserver

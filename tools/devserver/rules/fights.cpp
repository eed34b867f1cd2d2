/*
 * Replays the combat log that a client sends and applies the outcome to the player.
 * `readCombatLog` takes the entries in order: a start entry creates the fight with a new seed, the
 * following ones update health, items and the monsters in play, and an end entry or an impossible
 * one closes it. The fight is kept in the player, so it can continue over several logs. Whenever
 * it closes or another begins, `leaveFight` writes the health back to the monsters; a win at a
 * location then brings rewards, and PvP moves the rating.
 */
#include "devserver/rules/fights.h"

#include "devserver/rules/economy.h"
#include "devserver/rules/messages.h"
#include "devserver/rules/monsters.h"
#include "devserver/rules/rivals.h"
#include "domain/proto/combat.pb.h"
#include "kernel/combat/Seed.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace devserver {
namespace {

using domain::CombatAction;
using domain::CombatResult;

// Used as the upper bound of a roll from 1, whose width, 2'147'483'646, still fits in an int.
constexpr int MAX_SEED = 2'147'483'646;
constexpr int RATING_AT_STAKE = 15;

constexpr int POINTS_PER_CATCH = 30;
constexpr int POINTS_FOR_SURVIVING = 40;
constexpr int POINTS_FOR_AN_EVEN_FIGHT = 40;
constexpr int POINTS_PER_LEVEL_BEHIND = 5;

// The start

std::vector<Xml> possibleTeams(const Xml& location, int stars) {
    // Teams directly under `teams` are possible at any number of stars. The blocks for the reached
    // star and every lower one are added, so 2 stars give the direct teams, then those of star 2,
    // 1 and 0. The order matters, because `drawTeam` walks the list in it.
    const Xml teams = location.child("teams");
    std::vector<Xml> possible = teams.children("monsterTeam");
    for (int star = stars; star >= 0; --star)
        std::ranges::copy(teams.childWith("star", std::to_string(star)).children(), std::back_inserter(possible));
    return possible;
}

/// The log does not name the wild team, so this repeats the client's draw, the first one from the fight's seed.
Xml drawTeam(std::vector<Xml> teams, std::int32_t seed) {
    require(!teams.empty(), "The location has no team", domain::CONFIGURATION);
    // Moves the teams without a chance of their own to the end and keeps the order within both
    // groups, which decides where each team lies on the scale from 0 to 100.
    const auto withoutChance =
        std::stable_partition(teams.begin(), teams.end(), [](const Xml& team) { return intOf(team, "chance") != 0; });
    int rest = 100;
    for (const Xml& team : teams) rest -= intOf(team, "chance");
    // Teams without a chance divide what the others leave: chances of 50 and 20 beside two such
    // teams leave 30, so 15 each. The lower bound of 1 prevents a division by zero when every team
    // has a chance.
    const int share = rest / std::max(1, static_cast<int>(teams.end() - withoutChance));

    // The remainder is scaled to a percentage and rounded to a whole number: 45'678 becomes 45.678
    // and then 46.
    const double roll = numbers::round(100 * (kernel::Seed::step(seed) % 100'000 / 100'000.0));
    Xml drawn;
    int start = 0;
    for (const Xml& team : teams) {
        // The last team that starts at or below the roll is drawn. Chances of 50, 20, 15 and 15
        // start at 0, 50, 70 and 85, so 46 draws the first team and 50 the second. The final team
        // also takes whatever integer division left over.
        if (start > roll) break;
        drawn = team;
        start += intOf(team, "chance") != 0 ? intOf(team, "chance") : share;
    }
    return drawn;
}

void requireOpen(const Call& call, const Xml& location, const LocationState& state) {
    require(call.player.level >= intOf(location, "unlockLevel"), "The player's level is too low");
    require(call.secondsUntil(state.readyAt) <= CLOCK_TOLERANCE, "The location is cooling down");
    require(!(location.name() == "boss" && state.defeated), "The boss is beaten already");

    // Written as "s_1_1_3" or "d_1_1_1".
    const std::string precursor = location.attribute("unlockLocation");
    if (precursor.empty()) return;
    // Turns the reference into a key of `player.locations`: "s_1_1_3" becomes "1_1_3", while
    // "d_1_1_1" loses only its first underscore and becomes "d1_1_1".
    const std::string key = precursor.starts_with("s_") ? precursor.substr(2) : text::replaceFirst(precursor, "_", "");
    require(valueOf(call.player.locations, key).defeated, "The location is locked");
}

Fight meetWildTeam(Call& call, const std::string& key) {
    const Xml location = call.config.location(key);
    require(bool(location), "No such location: " + key);
    const LocationState state = valueOf(call.player.locations, key);
    requireOpen(call, location, state);
    call.player.lastLocation = key;

    // Relies on `startFight` having stored the new seed already. An older seed would draw another
    // team than the client's.
    const Xml team = drawTeam(possibleTeams(location, state.stars), call.player.seed);
    // The first monster of the team opens the fight. The levels of all its members are kept, as
    // later swaps, catches and the score depend on them.
    Fight fight{.target = key, .opponent = team.child("monster").attribute("id")};
    for (const Xml& monster : team.children("monster"))
        fight.opponentLevels[monster.attribute("id")] = intOf(monster, "level");
    return fight;
}

Fight meetOpponent(Call& call, const CombatAction& start) {
    // Dungeons and bosses get the letter that their keys carry, so id "1_1_1" becomes "d1_1_1" or
    // "b1_1_1". Any start that is not PvP either is looked up by its plain id.
    if (start.type() == CombatAction::START_DUNGEON) return meetWildTeam(call, "d" + start.id());
    if (start.type() == CombatAction::START_BOSS) return meetWildTeam(call, "b" + start.id());
    if (start.type() != CombatAction::START_PVP) return meetWildTeam(call, start.id());

    require(findRival(call, start.id()).has_value(), "No such opponent", domain::OPPONENT_NOT_AVAILABLE);
    // A PvP fight knows no opponent levels, which is why `followSwap` does not check its
    // opponents.
    return {.target = start.id(), .pvp = true};
}

void startFight(Call& call, const CombatAction& start, domain::BackPack& backPack) {
    Player& player = call.player;
    require(!player.offense.empty(), "The team is empty", domain::TEAM_SLOT);
    // An unfinished fight has to be left first, so that its health is written back before
    // `currentHealth` is read for the new one.
    leaveFight(call);
    // A chest that found no slot is lost once the next fight starts.
    player.chests.erase(OUTSIDE_THE_CHAMBER);
    // Must be set before `meetOpponent`, which draws the wild team from it.
    player.seed = call.roll(1, MAX_SEED);
    backPack.set_seed(player.seed);
    backPack.set_seed_index(0);

    Fight& fight = player.fight.emplace(meetOpponent(call, start));
    fight.active = player.offense.front();
    // The starting values are kept beside the running ones, because the log reports health as a
    // difference from the start.
    for (const std::string& sku : player.offense) fight.startHealth[sku] = currentHealth(call, sku);
    fight.health = fight.startHealth;
}

// The rounds

/// An opponent that leaves the fight without having acted since an orb was thrown has been caught.
void opponentLeaves(Fight& fight) {
    // The flag is cleared in any case, so one orb cannot count for two opponents. PvP opponents
    // are never caught.
    if (std::exchange(fight.orbThrown, false) && !fight.pvp) fight.caught.insert(fight.opponent);
}

/// These return false for an entry that cannot be true.
bool followSwap(Fight& fight, const CombatAction& swap) {
    const bool forced = swap.type() == CombatAction::SWAP_FORCED;
    if (swap.source() == CombatAction::OPPONENT) {
        // Has to run before the flag is cleared and the opponent replaced, since it reads both. A
        // voluntary swap counts as an action and ends the chance of a catch.
        if (forced) opponentLeaves(fight);
        fight.orbThrown = false;
        fight.opponent = swap.id();
        // A wild opponent must belong to the drawn team. This also guarantees that each caught
        // monster has a known level.
        return fight.pvp || fight.opponentLevels.contains(swap.id());
    }
    // A forced swap on the player's side means that the active monster is beaten, so its health is
    // set before `active` moves on.
    if (forced) fight.health[fight.active] = 0;
    fight.active = swap.id();
    return fight.startHealth.contains(swap.id());
}

bool followItem(Player& player, const std::string& item) {
    // An item that the player does not own makes the entry impossible, and the log ends as
    // invalid. Otherwise it is used up at once, whatever the outcome of the fight.
    if (valueOf(player.items, item) <= 0) return false;
    --player.items[item];
    // Any other item clears the flag, so an orb counts only while it is the latest thing used.
    player.fight->orbThrown = item.starts_with("Convert_");
    return true;
}

bool follow(Player& player, const CombatAction& entry) {
    Fight& fight = *player.fight;
    switch (entry.type()) {
        case CombatAction::USE_FUNCTIONAL_ITEM: return followItem(player, entry.id());
        case CombatAction::SWAP_MONSTER:
        case CombatAction::SWAP_FORCED: return followSwap(fight, entry);
        case CombatAction::USE_SKILL:
        case CombatAction::SKIP: fight.orbThrown = false; return true;
        case CombatAction::ROUND_END:
            // The change is measured from the start of the fight and not from the previous round,
            // so it replaces the health instead of adding up. From 80, a change of -30 gives 50,
            // and a later -50 gives 30.
            for (const auto& change : entry.hp_deltas()) {
                if (change.side() == CombatAction::SELF)
                    fight.health[fight.active] = fight.startHealth[fight.active] + change.hp_delta();
            }
            return true;
        // The start of a round carries nothing to follow. Every other type that gets here is
        // refused.
        default: return entry.type() == CombatAction::ROUND_START;
    }
}

// The end

domain::ProgressDetails scoreOf(const Player& player, const Fight& fight) {
    int survivors = 0;
    int ownLevel = 0;
    for (const auto& [sku, health] : fight.health) {
        if (health >= 1) ++survivors;
        // The strongest member sets the team's level, even if it was beaten.
        ownLevel = std::max(ownLevel, player.monsters.at(sku).level);
    }
    int opponentLevel = 0;
    for (const auto& [sku, level] : fight.opponentLevels) opponentLevel = std::max(opponentLevel, level);

    domain::ProgressDetails score;
    score.set_converted(POINTS_PER_CATCH * static_cast<int>(fight.caught.size()));
    // Multiplied before the division to keep the fraction: 2 survivors of 3 give 80 / 3 = 26. The
    // team cannot be empty, because `startFight` refuses that.
    score.set_survived(POINTS_FOR_SURVIVING * survivors / static_cast<int>(fight.health.size()));
    // Facing level 5 with level 3 gives 40 + 5 * 2 = 50 points. The result stays between 20,
    // reached at 4 levels above the opponent, and 80, reached at 8 below.
    score.set_challenge(std::clamp(POINTS_FOR_AN_EVEN_FIGHT + POINTS_PER_LEVEL_BEHIND * (opponentLevel - ownLevel),
                                   POINTS_FOR_AN_EVEN_FIGHT / 2, POINTS_FOR_AN_EVEN_FIGHT * 2));
    return score;
}

void addStarProgress(LocationState& state, const Xml& location, const domain::ProgressDetails& score) {
    state.progress += score.converted() + score.survived() + score.challenge();
    // A star needs more than its border, and the surplus carries over: progress 70 plus a score of
    // 106 against a border of 100 leaves 76 towards the next. The loop allows several stars from
    // one win.
    while (const Xml star = location.child("stars").childWith("id", std::to_string(state.stars + 1))) {
        const int border = numbers::intFromText(star.text());
        if (state.progress <= border) return;
        state.progress -= border;
        ++state.stars;
    }
    // Reached when there is no further star to earn, so nothing is saved up.
    state.progress = 0;
}

void grantTraining(Call& call, const Fight& fight) {
    int points = 0;
    // The yields of the whole opposing team are added up, and every member of the player's team
    // gets the full sum times its own item factor, beaten or not.
    for (const auto& [sku, level] : fight.opponentLevels) points += trainingYield(call.config, level);
    for (const auto& [sku, health] : fight.health)
        call.player.trainingPoints[sku] += numbers::toInt32(points * itemFactor(call, sku, "training"));
}

void winAtLocation(Call& call, const Fight& fight, CombatResult& result) {
    const Xml location = call.config.location(fight.target);
    const Xml rewards = location.child("rewards");
    LocationState& state = call.player.locations[fight.target];

    const std::vector<std::string> xpByStars = text::split(rewards.attribute("xp"), ",");
    // Uses the stars held before this win: with "10,8,5" and 1 star the player gets 8 xp. From 3
    // stars on, that list gives none.
    if (state.stars < std::ssize(xpByStars)) grantExperience(call, numbers::intFromText(xpByStars[state.stars]));
    grantRewards(call, rewards);
    grantChest(call, {.rarity = rewards.attribute("chest"), .level = std::max(1, intOf(location, "unlockLevel"))});
    grantTraining(call, fight);
    for (const std::string& sku : fight.caught) gainMonster(call, sku, fight.opponentLevels.at(sku));

    state.defeated = true;
    // This wait is in seconds, so it is added without a conversion.
    state.readyAt = call.now + intOf(location.child("wait"), "wait");
    // Only stages collect stars, so dungeons and bosses end without a score.
    if (location.name() != "stage") return;
    *result.mutable_progress_details() = scoreOf(call.player, fight);
    addStarProgress(state, location, result.progress_details());
}

void settlePvp(Call& call, bool won, domain::CombatLogResponse& response) {
    if (won) {
        const Xml reward = pvpReward(call);
        grant(call, reward.attribute("type"), reward.attribute("subtype"), intOf(reward, "amount"));
        grantChest(call, {.level = call.player.level});
    }
    // The rating never falls below 1: a defeat at 10 gives 1 and not -5.
    call.player.rating = std::max(1, call.player.rating + (won ? RATING_AT_STAKE : -RATING_AT_STAKE));
    response.set_user_rating(call.player.rating);
}

void describeLocation(const Call& call, const Xml& location, CombatResult& result) {
    if (location.name() == "stage") *result.mutable_stage() = stageMessage(call, location);
    if (location.name() == "dungeon") *result.mutable_dungeon() = dungeonMessage(call, location);
    if (location.name() == "boss") *result.mutable_boss() = bossMessage(call, location);
}

void endFight(Call& call, CombatResult::CombatResultType verdict, domain::CombatLogResponse& response) {
    CombatResult& result = *response.add_results();
    result.set_type(verdict);
    // An impossible entry outside a fight gets the verdict alone, as there is nothing to settle.
    if (!call.player.fight) return;

    // Copied, because `leaveFight` destroys the original while the settling below still needs it.
    const Fight fight = *call.player.fight;
    leaveFight(call);
    const bool won = verdict == CombatResult::OVER_VICTORY;
    if (won) ++call.player.victories;
    // Every verdict other than a victory counts as lost, so a PvP log that turns out invalid costs
    // rating too.
    if (fight.pvp) return settlePvp(call, won, response);

    if (won) winAtLocation(call, fight, result);
    // Comes after the win is applied, so that the description is built from the new stars and
    // waiting time.
    describeLocation(call, call.config.location(fight.target), result);
}

CombatResult::CombatResultType judge(Fight& fight, const std::string& reason) {
    if (reason == "opponentDefeated") {
        // The last opponent leaves without a swap entry, so its possible catch is noted here.
        opponentLeaves(fight);
        return CombatResult::OVER_VICTORY;
    }
    // Only this reason marks the active monster as beaten. Any other one is also a defeat but
    // leaves its health as it was.
    if (reason == "userDefeated") fight.health[fight.active] = 0;
    return CombatResult::OVER_DEFEAT;
}

// Matches on the names of the enum values, so renaming one in the proto file can change how it is
// handled.
bool hasKind(const CombatAction& entry, std::string_view prefix) {
    return CombatAction::CombatActionType_Name(entry.type()).starts_with(prefix);
}

}  // namespace

void readCombatLog(Call& call, const domain::CombatLogRequest& log, domain::CombatLogResponse& response) {
    // Start entries are tested first and are accepted with or without a running fight. An end or
    // impossible entry returns at once, and whatever follows it in the log is ignored.
    for (const CombatAction& entry : log.actions()) {
        if (hasKind(entry, "START_")) {
            startFight(call, entry, *response.mutable_back_pack());
        } else if (call.player.fight && hasKind(entry, "END_")) {
            return endFight(call, judge(*call.player.fight, entry.id()), response);
        } else if (!call.player.fight || !follow(call.player, entry)) {
            return endFight(call, CombatResult::INVALID, response);
        }
    }
    // A log that started a fight is answered by the back pack with its seed. Any other log that
    // leaves the fight open, or has no entries, gets CONTINUE.
    if (!response.has_back_pack()) response.add_results()->set_type(CombatResult::CONTINUE);
}

// Does nothing without a fight, so callers need not check. The health is written back before the
// reset, which destroys the values.
void leaveFight(Call& call) {
    if (!call.player.fight) return;
    for (const auto& [sku, health] : call.player.fight->health) setHealth(call, sku, health);
    call.player.fight.reset();
}

}  // namespace devserver

/*
 * Puts the player of a call into prepared states of progress. The states build on each other:
 * `veteran` first runs `afterTutorial` and then overwrites or extends what it set, so a change
 * there reaches the veteran as well unless it is replaced here. Each function writes directly to
 * `call.player`, and monsters are added through the rules.
 */
#include "devserver/players.h"

#include "devserver/rules/monsters.h"

namespace devserver::players {

void newcomer(Call&) {}

void afterTutorial(Call& call) {
    Player& player = call.player;
    player.loginCount = 1;
    player.stories.clear();
    player.tutorials.clear();
    player.unseenMiniGames.clear();
    player.bonus.claimed = true;

    player.level = 2;
    player.victories = 1;
    player.lastLocation = "1_1_1";
    player.locations["1_1_1"] = {.stars = 1, .defeated = true};
    player.balances = {{"free", 500}, {"premium", 50}};
    player.items = {{"Convert_Small", 5}, {"MediPack_Small", 3}};
    // Each name in the team also needs its monster below, because the scoring of a fight looks up
    // every team member's level with `at`.
    player.offense = {"Cindercub", "Sproutle"};
    addMonster(call, "Cindercub", 2);
    addMonster(call, "Sproutle", 1);
}

void veteran(Call& call) {
    constexpr int LEVEL = 12;
    afterTutorial(call);
    Player& player = call.player;
    player.level = LEVEL;
    player.lastLocation = "1_1_8";
    for (const Xml& stage : call.config["continent_1_1"].children("stage"))
        player.locations[GameConfig::keyOf(stage)] = {.stars = 1, .defeated = true};
    // Dungeons share the map with stages and are told apart by a "d" before the key, the form that
    // `meetWildTeam` is given.
    player.locations["d1_1_1"].defeated = true;

    player.offense = {"Cindercub", "Shellsurge", "Stormowl"};
    for (const char* sku : {"Cindercub", "Shellsurge", "Stormowl", "Sproutle", "Zapkit", "Pyrowing"}) {
        addMonster(call, sku, LEVEL);
        player.trainingPoints[sku] = 200;
    }
    // The sizes are `std::string` because two plain literals cannot be joined with +.
    for (const std::string size : {"Small", "Medium", "Large"})
        player.items["Convert_" + size] = player.items["MediPack_" + size] = 10;
    player.balances = {{"free", 20'000}, {"premium", 2'000}};
    player.chests = {{0, {"common", 3}}, {1, {"rare", 8}}, {2, {"epic", 10}}};

    // Paid long ago, so that the balances above stay as they are.
    player.achievements["collector"].rewardsCollected = 1;
    player.achievements["reachStars"].rewardsCollected = 1;
}

}  // namespace devserver::players

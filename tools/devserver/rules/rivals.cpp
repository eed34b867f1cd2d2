/*
 * Builds the rivals afresh from a fixed table at each request, with defense teams drawn from the
 * configured monsters, and picks the reward for a PvP win by the player's rating. Nothing is
 * stored in between, so findRival builds them all and hands out a copy.
 */
#include "devserver/rules/rivals.h"

#include "devserver/rules/monsters.h"

namespace devserver {
namespace {

struct Rival {
    const char* name;
    const char* country;
    int level;
    int rating;
};

// One name is as long as a name may be, so that whatever shows the rivals is seen with one.
constexpr Rival RIVALS[] = {
    {"Astra", "GR", 18, 720},  {"Kosmo", "PL", 14, 480}, {"MegaWumpusWarlordOfWindmillMoors", "LT", 11, 350},
    {"Perihel", "DE", 8, 240}, {"Étoile", "FR", 6, 170}, {"Yıldız", "TR", 4, 120},
    {"Cometa", "ES", 2, 90},
};
constexpr size_t TEAM_SIZE = 2;

}  // namespace

std::vector<Player> rivals(const Call& call) {
    std::vector<Xml> kinds = call.config["monsters/monsters"].children();
    std::erase_if(kinds, [](const Xml& kind) { return kind.attribute("type") == "boss"; });

    std::vector<Player> players;
    for (const Rival& rival : RIVALS) {
        // Ids follow the position in the table, so moving a row gives its rival another id.
        Player player{.id = fmt::format("rival{}", players.size() + 1),
                      .name = rival.name,
                      .country = rival.country,
                      .level = rival.level,
                      .rating = rival.rating};
        // Wraps the new player in a call of its own, so that addMonster writes to the rival and
        // not to the caller's player.
        Call asRival{call.config, player, call.now, call.chance};
        for (size_t slot = 0; slot < TEAM_SIZE; ++slot) {
            // Level 18 with 7 kinds picks number 4 (18 % 7) and then number 5. With two kinds or
            // more, the team has no repeats.
            player.defense.push_back(kinds.at((rival.level + slot) % kinds.size()).attribute("id"));
            addMonster(asRival, player.defense.back(), rival.level);
        }
        players.push_back(std::move(player));
    }
    return players;
}

std::optional<Player> findRival(const Call& call, const std::string& id) {
    for (const Player& rival : rivals(call)) {
        if (rival.id == id) return rival;
    }
    return std::nullopt;
}

Xml pvpReward(const Call& call) {
    Xml reward;
    for (const Xml& league : call.config["pvp"].child("leagues").children()) {
        // The last league whose minimum is reached wins, which relies on a rising order: minimums
        // of 0, 200 and 500 give a rating of 350 the second. Below them all, the result stays
        // absent.
        if (intOf(league.child("rankings"), "min") <= call.player.rating)
            reward = league.child("rewards").childWith("id", "win");
    }
    return reward;
}

}  // namespace devserver

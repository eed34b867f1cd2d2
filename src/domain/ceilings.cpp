#include "domain/ceilings.h"

namespace domain {
namespace {

// Each ceiling lies far above what the content lets a player have or see at once, so that no true reply comes near
// it, and low enough that a reply full to every ceiling costs the client a few MB. A reply past one is a fault of the
// server, which may otherwise make the client hold a record for every few bytes of a 32 MiB reply: about 2.2 KB for
// each monster (docs/performance.md).
constexpr RecordCeiling REPLY_CEILINGS[] = {
    // The player's own things. The content has 13 kinds of monster, of which a player holds one each, 47 skills,
    // masteries, talents and items to equip, 7 functional items, 3 currencies and 5 achievements.
    {"Monster", 1'000},
    {"MonsterTrainingPoints", 1'000},
    {"EquipmentSlot", 1'000},
    {"MonsterItem", 500},
    {"FunctionalItem", 500},
    {"Balance", 100},
    {"Achievement", 500},
    // The chamber has 4 slots, and one won chest may wait outside it.
    {"ChamberSlot", 100},
    // Two teams of three.
    {"Team", 100},
    {"Team.slots", 1'000},
    // 16 products, each on at most one sale.
    {"Sale", 500},
    {"Sale.targets", 5'000},
    {"ProductAmount", 500},
    // A continent has about ten locations and two spots.
    {"Stage", 1'000},
    {"Boss", 1'000},
    {"Dungeon", 1'000},
    {"Spot", 500},
    // About fifteen tutorials and stories, four mini-games and one news message.
    {"User.tutorials", 1'000},
    {"User.stories", 1'000},
    {"User.mini_games", 1'000},
    {"NewsMessageResponse.messages", 1'000},
    // Rivals: a page of a ranking, the leaderboard, the inbox of fights and the latest attacks, with the persons,
    // their four attributes and the rewards that they name.
    {"Person", 1'000},
    {"UserAttribute", 10'000},
    {"LeaderboardEntry", 1'000},
    {"CombatMessage", 1'000},
    {"PvpAttack", 1'000},
    {"Reward", 10'000},
    // The verdicts of one fight.
    {"CombatResult", 1'000},
    // A newer server may send fields that this client does not know, a few for each record; each costs some 24 bytes
    // kept with the message.
    {UNLISTED_FIELD, 100'000},
};

}  // namespace

std::span<const RecordCeiling> replyCeilings() {
    return REPLY_CEILINGS;
}

}  // namespace domain

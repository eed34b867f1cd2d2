#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

/// A duration, or a moment counted from 1970.
using Seconds = std::int64_t;

/// A player owns at most one monster of each kind. An empty text is an empty slot.
struct OwnedMonster {
    int level = 1;
    /// As it was at `healthAt`; it has been regenerating since.
    double health = 0;
    Seconds healthAt = 0;
    std::array<std::string, 4> skills;
    std::array<std::string, 4> masteries;
    std::array<std::string, 2> items;
    std::string talent;

    bool operator==(const OwnedMonster&) const = default;
};

struct Chest {
    std::string rarity = "common";
    int level = 1;
    /// 0 until the unlock is started.
    Seconds opensAt = 0;

    bool operator==(const Chest&) const = default;
};

/// The slot of a won chest for which the chamber has no room.
inline constexpr int OUTSIDE_THE_CHAMBER = -1;

struct LocationState {
    int stars = 0;
    int progress = 0;
    bool defeated = false;
    Seconds readyAt = 0;
};

struct AchievementState {
    int progress = 0;
    int rewardsCollected = 0;

    bool operator==(const AchievementState&) const = default;
};

struct BonusState {
    /// The number of the last day played, in the player's time zone; 0 before the first.
    Seconds day = 0;
    int streak = 1;
    int daysPlayed = 1;
    bool claimed = false;

    bool operator==(const BonusState&) const = default;
};

/// What the log has told so far of the fight under way. Monsters go by their sku.
struct Fight {
    /// A location's key, or the id of a rival.
    std::string target;
    bool pvp = false;
    std::map<std::string, int> opponentLevels;
    std::string opponent;
    std::string active;
    std::map<std::string, double> startHealth;
    std::map<std::string, double> health;
    /// An orb was thrown, and the opponent has not acted since.
    bool orbThrown = false;
    std::set<std::string> caught;
};

/// Everything that the server keeps of one player.
struct Player {
    std::string id;
    std::string name;
    /// The language that the player picked, if any; otherwise that of the sign-in counts.
    std::string language;
    std::string signInLanguage = "en";
    std::string country;
    int utcOffset = 0;
    /// Numbers of the protocol; -1 until chosen.
    int side = -1;
    int gender = -1;
    int role = 0;
    int sideChanges = 0;
    int loginCount = 0;

    int level = 1;
    int xp = 0;
    int rating = 0;
    int victories = 0;
    std::int32_t seed = 1;

    /// By "free", "premium" and "pvp".
    std::map<std::string, int> balances;
    std::map<std::string, int> items;
    /// These, and the teams, go by sku.
    std::map<std::string, OwnedMonster> monsters;
    std::map<std::string, int> trainingPoints;
    std::vector<std::string> offense;
    std::vector<std::string> defense;
    /// By slot.
    std::map<int, Chest> chests;
    BonusState bonus;

    /// By the location's key: "1_1_3" for a stage, "d1_1_1" for a dungeon, "b1_1_1" for a boss.
    std::map<std::string, LocationState> locations;
    std::string lastLocation;
    std::map<std::string, Seconds> spotsReadyAt;
    std::optional<Fight> fight;

    /// The unfinished ones; a story with the slide at which it goes on.
    std::set<std::string> tutorials;
    std::map<std::string, int> stories;
    std::set<std::string> paidTutorials;
    std::set<std::string> unseenMiniGames;
    std::map<std::string, AchievementState> achievements;

    std::map<std::string, int> boughtProducts;
    std::set<std::string> transactions;
};

/// The entry under `key`, or a fresh one, without adding it.
template <class Key, class Value>
Value valueOf(const std::map<Key, Value>& map, const std::type_identity_t<Key>& key) {
    const auto entry = map.find(key);
    return entry == map.end() ? Value() : entry->second;
}

}  // namespace devserver

/*
 * Serialises each player to a JSON text and keeps it in one SQLite row, beside the numeric id and
 * sign-in identifier by which rows are found. Every statement, including the setup in the
 * constructor, goes through query(), which prepares, binds, steps once and turns SQLite errors
 * into exceptions. A player must pass through add() to get a row and an id before save() or
 * assign() can affect it.
 */
#include "devserver/state/PlayerStore.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

namespace devserver {

// Fields that an older file lacks keep their defaults.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OwnedMonster, level, health, healthAt, skills, masteries, items, talent)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Chest, rarity, level, opensAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LocationState, stars, progress, defeated, readyAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AchievementState, progress, rewardsCollected)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BonusState, day, streak, daysPlayed, claimed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Fight, target, pvp, opponentLevels, opponent, active, startHealth,
                                                health, orbThrown, caught)

void to_json(nlohmann::json& json, const std::optional<Fight>& fight) {
    // Without a fight the value stays as it was passed in, which is null for a fresh json object;
    // from_json reads that null back as no fight.
    if (fight) json = *fight;
}

void from_json(const nlohmann::json& json, std::optional<Fight>& fight) {
    if (!json.is_null()) fight = json.get<Fight>();
}

// The id is not in this list: it lives in the row's key, and load() puts it back.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Player, name, language, signInLanguage, country, utcOffset, side,
                                                gender, role, sideChanges, loginCount, level, xp, rating, victories,
                                                seed, balances, items, monsters, trainingPoints, offense, defense,
                                                chests, bonus, locations, lastLocation, spotsReadyAt, fight, tutorials,
                                                stories, paidTutorials, unseenMiniGames, achievements, boughtProducts,
                                                transactions)

PlayerStore::PlayerStore(const std::filesystem::path& file) : database_(nullptr, sqlite3_close) {
    sqlite3* database = nullptr;
    const int result = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &database);
    // SQLite usually hands back a handle even when opening fails, so ownership is taken before the
    // result is checked.
    database_.reset(database);
    if (result != SQLITE_OK) throw std::runtime_error("Cannot open " + file.string());

    query("PRAGMA journal_mode = WAL");
    query("PRAGMA synchronous = NORMAL");
    // UNIQUE still admits many rows whose identifier is NULL, which is what add() leaves until
    // assign() is called.
    query("CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, identifier TEXT UNIQUE, state TEXT NOT NULL)");
}

void PlayerStore::add(Player& player) {
    query("INSERT INTO players (state) VALUES (?)", {nlohmann::json(player).dump()});
    // An INTEGER PRIMARY KEY is the rowid itself, so the connection's last inserted rowid is the
    // new id.
    player.id = std::to_string(sqlite3_last_insert_rowid(database_.get()));
}

void PlayerStore::save(const Player& player) {
    // An id without a row matches nothing and raises no error.
    query("UPDATE players SET state = ? WHERE id = ?", {nlohmann::json(player).dump(), player.id});
}

Player PlayerStore::load(const std::string& id) const {
    const auto state = query("SELECT state FROM players WHERE id = ?", {id});
    if (!state) throw std::runtime_error("There is no player '" + id + "'");

    auto player = nlohmann::json::parse(*state).get<Player>();
    player.id = id;
    return player;
}

void PlayerStore::assign(const std::string& identifier, const std::string& id) {
    // An identifier that another player already holds breaks the UNIQUE constraint, so this
    // throws.
    query("UPDATE players SET identifier = ? WHERE id = ?", {identifier, id});
}

std::optional<std::string> PlayerStore::idOf(const std::string& identifier) const {
    return query("SELECT id FROM players WHERE identifier = ?", {identifier});
}

std::optional<std::string> PlayerStore::query(const char* sql, const std::vector<std::string>& parameters) const {
    const auto fail = [this] {
        throw std::runtime_error(std::string("Player store: ") + sqlite3_errmsg(database_.get()));
    };

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) fail();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);

    int position = 0;
    // SQLite numbers parameters from 1, hence the pre-increment. SQLITE_STATIC makes no copy,
    // which holds because the caller's strings outlive the statement.
    for (const std::string& parameter : parameters)
        sqlite3_bind_text(statement, ++position, parameter.data(), static_cast<int>(parameter.size()), SQLITE_STATIC);

    const int result = sqlite3_step(statement);
    // The text belongs to the statement, so it is copied into the result before the finalizer
    // runs.
    if (result == SQLITE_ROW) return reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (result != SQLITE_DONE) fail();
    return std::nullopt;
}

}  // namespace devserver

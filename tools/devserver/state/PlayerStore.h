#pragma once

#include <filesystem>
#include <memory>

#include "devserver/state/Player.h"

struct sqlite3;

namespace devserver {

/// Keeps the players in an SQLite file, one row each, so that a save is one transaction. Failures throw.
class PlayerStore {
public:
    /// With an empty path the players are kept in memory.
    explicit PlayerStore(const std::filesystem::path& file);

    /// Stores a new player, whom nobody can sign in as yet, and gives it its id.
    void add(Player& player);
    void save(const Player& player);
    Player load(const std::string& id) const;

    /// Ties a sign-in identifier to a player.
    void assign(const std::string& identifier, const std::string& id);
    std::optional<std::string> idOf(const std::string& identifier) const;

private:
    /// Runs a statement and returns the first value of its result, if there is one.
    std::optional<std::string> query(const char* sql, const std::vector<std::string>& parameters = {}) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace devserver

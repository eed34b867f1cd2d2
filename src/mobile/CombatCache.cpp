/*
 * Stores combat actions in a local database and reads them back in the order in which they were
 * added. The constructor opens the file and, if it is damaged, sets it aside and tries once more
 * with a new one. An action's health changes are written as consecutive rows of a second table,
 * and the action's row keeps the first and last of their numbers to find them again. Later
 * statements go through `run`, which reports a failure instead of throwing, so without a database
 * writes have no effect and reads come back empty.
 */
#include "mobile/CombatCache.h"

#include "kernel/log/Logger.h"
#include "kernel/trellisk.h"
#include "kernel/utils/LocalDevice.h"
#include "platform/runtime/File.h"

namespace mobile {
namespace {

using kernel::LogLevelE;

constexpr auto FILE_NAME = "tindercrag.db";
constexpr int PAGE_SIZE = 1024;
// Row numbers restart at 0 in `flushActions`, so -1 cannot be mistaken for one of them.
constexpr int NONE = -1;
/// The database's own file beside the cache's, while a write is unfinished.
constexpr auto JOURNAL_SUFFIX = "-journal";

// `addAction` inserts its values without naming columns, so their order there must match this one.
constexpr auto CREATE_COMBAT =
    "CREATE TABLE IF NOT EXISTS combat (uid INTEGER PRIMARY KEY, type TEXT, id TEXT, source INTEGER, target INTEGER, "
    "data TEXT, seedIndex INTEGER, seedValue REAL, firstHealth INTEGER, lastHealth INTEGER)";
constexpr auto CREATE_HEALTH =
    "CREATE TABLE IF NOT EXISTS combatHealth (uid INTEGER PRIMARY KEY, delta INTEGER, side INTEGER)";

void report(LogLevelE level, const runtime::SqlError& error) {
    kernel::Logger::instance().log(level, "CombatCache", error.what(), error.details);
}

int intIn(const runtime::SqlRow& row, const std::string& column) {
    return static_cast<int>(row.integer(column, NONE));
}

/// False if the file could not be moved, which leaves the cache without a database.
bool setAside(const runtime::File& file, const runtime::SqlError& damage) {
    // An unfinished write's journal belongs to the damaged file, and would be played into the new one.
    const runtime::File journal = runtime::File::inStorage(file.path() + JOURNAL_SUFFIX);
    // For example, "tindercrag.db-journal" becomes "tindercrag.db.damaged-journal". Only the move
    // of the database file itself decides the result.
    if (journal.exists()) journal.moveTo(runtime::File::inStorage(file.path() + ".damaged" + JOURNAL_SUFFIX));
    const bool moved = file.setAside();
    kernel::Logger::instance().log(LogLevelE::WARNING, "CombatCache",
                                   moved ? file.url() + " is damaged and has been set aside: " + damage.what()
                                         : file.url() + " is damaged and cannot be set aside: " + damage.what(),
                                   damage.details);
    return moved;
}

}  // namespace

CombatCache::CombatCache() {
    const runtime::File file = runtime::File::inStorage(FILE_NAME);
    try {
        open(file);
        return;
    } catch (const runtime::SqlError& error) {
        // `open` can fail after the database object has been made. Dropping it lets go of the file
        // before it is moved, and leaves `run` without a database if the constructor returns
        // early.
        database_.reset();
        // Any other error says nothing against the file, so it stays in place for the next run.
        if (!error.damaged) {
            report(LogLevelE::WARNING, error);
            return;
        }
        // Kept as it is, a damaged file would switch the cache off in every run to come.
        if (!setAside(file, error)) return;
    }
    // There is no third attempt: any error now, damage included, leaves the cache off for this
    // run.
    try {
        open(file);
    } catch (const runtime::SqlError& error) {
        database_.reset();
        report(LogLevelE::WARNING, error);
    }
}

void CombatCache::open(const runtime::File& file) {
    database_.emplace(file, kernel::LocalDevice::OFFSET(trellisk::ACCESS), PAGE_SIZE);
    // Checked before the tables are created, so that damage shows before anything is written.
    database_->checkIntact();
    database_->execute(CREATE_COMBAT);
    database_->execute(CREATE_HEALTH);
}

void CombatCache::addAction(const kernel::RawAction& action) {
    // Taken before the loop moves the counter. With the counter at 5 and three changes, rows 5, 6
    // and 7 are written, the action stores 5 and 7, and the counter ends at 8.
    const int firstHealth = action.hpDelta.empty() ? NONE : healthIndex_;
    for (const kernel::RawHealthChange& change : action.hpDelta) {
        // The number is used up even if the insert fails, so the stored range still fits the rows
        // that follow.
        run(LogLevelE::ERROR, "INSERT INTO combatHealth VALUES (?, ?, ?)", {healthIndex_++, change.delta, change.side});
    }
    const int lastHealth = action.hpDelta.empty() ? NONE : healthIndex_ - 1;
    run(LogLevelE::ERROR, "INSERT INTO combat VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {actionIndex_++, std::to_string(action.type), action.id, action.source, action.target, action.data,
         action.seedIndex, action.seedValue, firstHealth, lastHealth});
}

void CombatCache::flushActions() {
    // If the actions cannot be deleted, their health rows must stay too. Each counter restarts
    // only once its table is empty, since reused numbers would clash with the primary keys of the
    // old rows.
    if (!run(LogLevelE::ERROR, "DELETE FROM combat")) return;
    actionIndex_ = 0;
    if (run(LogLevelE::ERROR, "DELETE FROM combatHealth")) healthIndex_ = 0;
}

std::vector<kernel::RawAction> CombatCache::generateRawActions() {
    std::vector<kernel::RawAction> actions;
    for (const runtime::SqlRow& row : run(LogLevelE::WARNING, "SELECT * FROM combat ORDER BY uid").value_or(Rows())) {
        actions.push_back({.type = intIn(row, "type"),
                           .id = row.text("id"),
                           .source = intIn(row, "source"),
                           .target = intIn(row, "target"),
                           .data = row.text("data"),
                           .seedIndex = intIn(row, "seedIndex"),
                           .seedValue = row.real("seedValue"),
                           .hpDelta = readHealthChanges(intIn(row, "firstHealth"), intIn(row, "lastHealth"))});
    }
    return actions;
}

std::vector<kernel::RawHealthChange> CombatCache::readHealthChanges(std::int64_t first, std::int64_t last) {
    if (first <= NONE || last <= NONE) return {};
    // BETWEEN includes both ends, so 5 and 7 fetch three rows. If the query fails, the action is
    // still returned, without health changes.
    const auto rows = run(LogLevelE::WARNING,
                          "SELECT delta, side FROM combatHealth WHERE uid BETWEEN ? AND ? ORDER BY uid", {first, last});
    std::vector<kernel::RawHealthChange> changes;
    for (const runtime::SqlRow& row : rows.value_or(Rows()))
        changes.push_back({intIn(row, "delta"), intIn(row, "side")});
    return changes;
}

std::optional<CombatCache::Rows> CombatCache::run(LogLevelE failureLevel, const std::string& statement,
                                                  const std::vector<runtime::SqlValue>& parameters) {
    // No value means failure or no database. A statement that succeeds without rows still returns
    // a value, which is what `flushActions` tests for.
    if (!database_) return std::nullopt;
    try {
        return database_->execute(statement, parameters);
    } catch (const runtime::SqlError& error) {
        report(failureLevel, error);
        return std::nullopt;
    }
}

}  // namespace mobile

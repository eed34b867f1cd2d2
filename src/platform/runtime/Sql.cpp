/*
 * Opens an encrypted SQLite file and turns statements into rows of typed values. The constructor
 * checks the key and the path, opens and keys the connection, then sends its settings through
 * `execute`, which later callers and `checkIntact` use too. There each parameter goes through
 * `bindValue`, and each result row comes back through `readRow` as values detached from the
 * statement. Conversion to the wanted type waits until a caller asks the row for a column. SQLite
 * failures become `SqlError` where they occur, with the damage flag derived from the result code.
 */
#include "platform/runtime/Sql.h"

#include <fmt/format.h>
#include <sqlcipher/sqlite3.h>

#include <charconv>

#include "platform/core/numbers.h"
#include "platform/runtime/File.h"

namespace runtime {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

/// The extended result codes keep the primary one in their low byte.
constexpr int PRIMARY_CODE = 0xff;

int bindValue(sqlite3_stmt* statement, int index, const SqlValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(statement, index, *integer);
    if (const auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, index, *real);
    if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must stay
        // unchanged until the statement is done. In `execute` the caller's parameters outlive it.
        return sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    }
    return sqlite3_bind_null(statement, index);
}

SqlValue readValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        default:
            // The text is fetched before its length, since this call may convert the value and so
            // change the byte count. Blobs land here too, and the explicit length keeps embedded
            // zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string(text, text + sqlite3_column_bytes(statement, column));
    }
}

SqlRow readRow(sqlite3_stmt* statement) {
    SqlRow row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        // Columns that share a name collapse into one entry holding the last value, so a join
        // needs aliases to keep both.
        row.values[sqlite3_column_name(statement, column)] = readValue(statement, column);
    }
    return row;
}

template <class Number>
Number numberIn(const SqlRow& row, const std::string& column, Number fallback) {
    const auto found = row.values.find(column);
    if (found == row.values.end()) return fallback;
    if (const auto* integer = std::get_if<std::int64_t>(&found->second)) return static_cast<Number>(*integer);
    if (const auto* real = std::get_if<double>(&found->second)) {
        if constexpr (std::is_same_v<Number, double>)
            return *real;
        else
            return numbers::toInt64(*real);
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        // On text that starts with no number, or one out of range, `from_chars` leaves `fallback`
        // untouched. Otherwise it overwrites it with the leading number: "12px" gives 12, and
        // "3.7" read as an integer gives 3.
        std::from_chars(text->data(), text->data() + text->size(), fallback);
    }
    return fallback;
}

}  // namespace

std::int64_t SqlRow::integer(const std::string& column, std::int64_t fallback) const {
    return numberIn(*this, column, fallback);
}

double SqlRow::real(const std::string& column, double fallback) const {
    return numberIn(*this, column, fallback);
}

std::string SqlRow::text(const std::string& column) const {
    const auto found = values.find(column);
    if (found == values.end()) return {};
    if (const auto* integer = std::get_if<std::int64_t>(&found->second)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&found->second)) return fmt::to_string(*real);
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string();
}

SqlDatabase::SqlDatabase(const File& file, std::string_view key, int pageSize) : connection_(nullptr, sqlite3_close) {
    const std::string attempted = "open " + file.url();
    if (key.size() != KEY_SIZE) throw SqlError("the key must be 16 bytes long", attempted);
    if (!file.makeParentFolders()) throw SqlError("the storage is not writable", attempted);
    // Left where it is, a folder would keep the database from opening in every run to come.
    if (file.isFolder()) throw SqlError("a folder stands where the file belongs", attempted, true);

    sqlite3* opened = nullptr;
    int status = sqlite3_open(file.nativePath().c_str(), &opened);
    // SQLite can hand back a handle even when opening fails, so it is owned before the status is
    // looked at and gets closed if this throws.
    connection_.reset(opened);
    // Keying must precede any access to the file. It does not test the key: a wrong one shows only
    // once a statement reads the file.
    if (status == SQLITE_OK) status = sqlite3_key(opened, key.data(), static_cast<int>(key.size()));
    if (status != SQLITE_OK) throw SqlError(sqlite3_errstr(status), attempted);

    // Stretching protects guessable passwords. For a random key it would only delay every start.
    execute("PRAGMA kdf_iter = 1000");
    // This must match the page size the file was created with, or its pages cannot be decrypted,
    // just as with a wrong key.
    execute(fmt::format("PRAGMA cipher_page_size = {}", pageSize));
    execute("PRAGMA auto_vacuum = NONE");
    // Rows survive a killed process either way; waiting for the disk on each one would drop frames.
    execute("PRAGMA synchronous = OFF");
}

std::vector<SqlRow> SqlDatabase::execute(const std::string& statement, const std::vector<SqlValue>& parameters) {
    const auto require = [&](bool succeeded) {
        if (succeeded) return;
        // For example, the extended code 267 masked with 0xff gives 11, which is SQLITE_CORRUPT.
        const int primary = sqlite3_errcode(connection_.get()) & PRIMARY_CODE;
        throw SqlError(sqlite3_errmsg(connection_.get()), statement,
                       primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
    };

    sqlite3_stmt* raw = nullptr;
    require(sqlite3_prepare_v2(connection_.get(), statement.c_str(), -1, &raw, nullptr) == SQLITE_OK);
    // Owned before binding starts, so a throw below still finalizes it; `sqlite3_close` refuses a
    // connection with open statements.
    const Statement prepared(raw, sqlite3_finalize);
    int index = 0;
    // Parameter positions count from 1. A surplus value fails here, while a mark left without one
    // reads as NULL.
    for (const SqlValue& value : parameters) require(bindValue(raw, ++index, value) == SQLITE_OK);

    std::vector<SqlRow> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(raw)) == SQLITE_ROW) rows.push_back(readRow(raw));
    // The loop also stops on an error, in which case the rows gathered so far are dropped.
    require(status == SQLITE_DONE);
    return rows;
}

void SqlDatabase::checkIntact() {
    constexpr auto CHECK = "PRAGMA quick_check";
    const std::vector<SqlRow> findings = execute(CHECK);
    // One row of one column, whose name is the database's own; "ok", or one row for each fault found.
    const bool answered = !findings.empty() && !findings.front().values.empty();
    const std::string first = answered ? findings.front().text(findings.front().values.begin()->first) : "no answer";
    // Only the first finding is reported, and an empty answer counts as damage as well.
    if (first != "ok") throw SqlError("the file is damaged: " + first, CHECK, true);
}

}  // namespace runtime

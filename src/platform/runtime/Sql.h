#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace runtime {

class File;

using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

/// A failed database operation: `what()` is the database's message, `details` says what was attempted.
struct SqlError : std::runtime_error {
    SqlError(const std::string& message, std::string attempted, bool damagedFile = false)
        : std::runtime_error(message), details(std::move(attempted)), damaged(damagedFile) {}

    std::string details;
    /// The file is damaged, or is no database that this key opens, which cannot be told apart, or a folder stands
    /// where it belongs. A locked or unwritable file, a full disk or a faulty statement are not damage.
    bool damaged;
};

/// One row of a result. Values convert to the type asked for; NULL and unknown columns give the fallback.
struct SqlRow {
    std::int64_t integer(const std::string& column, std::int64_t fallback = 0) const;
    double real(const std::string& column, double fallback = 0) const;
    std::string text(const std::string& column) const;

    std::map<std::string, SqlValue> values;
};

/// A synchronous connection to an encrypted database in the storage. Every failure throws `SqlError`.
class SqlDatabase {
public:
    static constexpr std::size_t KEY_SIZE = 16;

    /// Opens the file, making it when it is missing. It is never compacted automatically.
    SqlDatabase(const File& file, std::string_view key, int pageSize);

    /// Runs one statement, with the parameters bound to its "?" marks in order.
    std::vector<SqlRow> execute(const std::string& statement, const std::vector<SqlValue>& parameters = {});
    /// Reads the whole file and throws a damaged `SqlError` unless every page of it is sound.
    void checkIntact();

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace runtime

#pragma once

#include <optional>

#include "kernel/interfaces/ICombatCache.h"
#include "kernel/log/LogVO.h"
#include "platform/runtime/Sql.h"

namespace runtime {
class File;
}

namespace mobile {

/// The combat cache as an encrypted database in the storage. Failures are logged and lose only what they concern.
/// A damaged file, or a folder in its place, is set aside and a new one started; a database that does not open
/// otherwise (locked, say, or on a storage that cannot be written) is left as it is and disables the cache for the run.
class CombatCache final : public kernel::ICombatCache {
public:
    CombatCache();

    void addAction(const kernel::RawAction& action) override;
    void flushActions() override;
    std::vector<kernel::RawAction> generateRawActions() override;

private:
    using Rows = std::vector<runtime::SqlRow>;

    void open(const runtime::File& file);

    /// Nothing if the statement failed, which is logged at that level.
    std::optional<Rows> run(kernel::LogLevelE failureLevel, const std::string& statement,
                            const std::vector<runtime::SqlValue>& parameters = {});
    std::vector<kernel::RawHealthChange> readHealthChanges(std::int64_t first, std::int64_t last);

    std::optional<runtime::SqlDatabase> database_;
    int actionIndex_ = 0;
    int healthIndex_ = 0;
};

}  // namespace mobile

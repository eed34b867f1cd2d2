#pragma once

#include <sys/types.h>

#include "platform/runtime/StorageLock.h"

namespace support {

/// Another process that takes the storage as a second game would, and holds it until it is killed: a child of the
/// test, forked with the storage folder that the test has set. It dies with the test at the latest.
class StorageHolder {
public:
    StorageHolder();
    StorageHolder(const StorageHolder&) = delete;
    StorageHolder& operator=(const StorageHolder&) = delete;
    ~StorageHolder();

    /// What the child got when it tried to take the storage.
    runtime::StorageLock::Outcome outcome() const { return outcome_; }
    /// Ends the child with SIGKILL, as the system ends a game, and waits until it has gone.
    void kill();

private:
    pid_t child_ = -1;
    runtime::StorageLock::Outcome outcome_ = runtime::StorageLock::Outcome::Unavailable;
};

}  // namespace support

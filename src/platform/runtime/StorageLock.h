#pragma once

#include <string_view>

namespace runtime {

/// Keeps the storage to one process at a time, so that two games started on it do not write over each other's
/// downloads and settings. The lock is the system's own lock on a file in the storage: it ends with the process that
/// holds it, however that process ends, so a killed game leaves nothing that would refuse the next start.
class StorageLock {
public:
    enum class Outcome {
        /// This process holds the storage until it ends.
        Taken,
        /// Another process holds it; this one must leave the storage alone.
        HeldByAnother,
        /// The storage cannot hold the lock (it is not a folder, or it is read-only and has never been locked), or
        /// its file system has no locks. Nothing is refused then: what cannot be written cannot be damaged either.
        Unavailable,
    };

    /// The lock's file, at the top of the storage. It stays there, empty, after the process has ended.
    static constexpr std::string_view FILE_NAME = ".lock";

    /// Takes the storage for this process, making the storage folder if there is none. Taking it again is harmless.
    /// A refusal changes nothing in the storage.
    static Outcome take();
};

}  // namespace runtime

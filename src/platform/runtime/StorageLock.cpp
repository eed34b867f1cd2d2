#include "platform/runtime/StorageLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/ResetList.h"
#include "platform/runtime/File.h"

namespace runtime {
namespace {

/// The lock that this process holds, the file it holds it on (the storage's folder may be moved), and the process:
/// a forked child shares the lock with its parent, and holds the storage only once it has taken it for itself.
struct Hold {
    int descriptor = -1;
    std::filesystem::path file;
    pid_t process = 0;
};

Hold& hold() {
    static Hold held;
    return held;
}

/// Closing a forked child's copy leaves its parent's lock as it was.
void letGo() {
    Hold& held = hold();
    if (held.descriptor >= 0) ::close(held.descriptor);
    held = {};
}

const core::OnReset forgetHold(letGo);

/// The lock's file, made if need be; a storage that can only be read may still hold one made earlier.
int openLockFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    return descriptor >= 0 ? descriptor : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

StorageLock::Outcome StorageLock::take() {
    const File lockFile = File::inStorage(std::string(FILE_NAME));
    const std::filesystem::path path = lockFile.nativePath();
    const Hold& held = hold();
    if (held.descriptor >= 0 && held.file == path && held.process == ::getpid()) return Outcome::Taken;
    letGo();

    // Where the storage has no folder yet, no other process holds it, so making one harms nobody.
    lockFile.makeParentFolders();
    const int descriptor = openLockFile(path);
    if (descriptor < 0) return Outcome::Unavailable;
    // Not waiting: a second game must say at once that the storage is taken, not hang until the first one ends.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(descriptor);
        return taken ? Outcome::HeldByAnother : Outcome::Unavailable;
    }
    hold() = {descriptor, path, ::getpid()};
    return Outcome::Taken;
}

}  // namespace runtime

/*
 * Forks a child that tries to take the storage, reports the outcome as one byte through a pipe and
 * then sleeps, while the parent waits for that byte.
 */
#include "support/StorageHolder.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace support {
namespace {

[[noreturn]] void holdUntilKilled(int report) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const auto outcome = static_cast<char>(runtime::StorageLock::take());
    if (::write(report, &outcome, 1) != 1) ::_exit(1);
    while (true) ::pause();
}

}  // namespace

StorageHolder::StorageHolder() {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("Unable to make a pipe for the storage's holder.");
    child_ = ::fork();
    // The child never returns from this call, so what follows runs in the parent alone.
    if (child_ == 0) holdUntilKilled(pipe[1]);
    ::close(pipe[1]);
    char outcome = 0;
    // The parent's writing end is closed by now, so a child that dies unreported ends the read
    // instead of blocking it.
    const bool reported = child_ > 0 && ::read(pipe[0], &outcome, 1) == 1;
    ::close(pipe[0]);
    if (!reported) {
        kill();
        throw std::runtime_error("The storage's holder did not start.");
    }
    outcome_ = static_cast<runtime::StorageLock::Outcome>(outcome);
}

StorageHolder::~StorageHolder() {
    kill();
}

void StorageHolder::kill() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    child_ = -1;
}

}  // namespace support

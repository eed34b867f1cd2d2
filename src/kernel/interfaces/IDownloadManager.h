#pragma once

#include <string>
#include <vector>

#include "kernel/Signal.h"

namespace kernel {

/// Keeps the content packs in step with the content server.
///
/// Call `enlist`; when `onEnlistComplete` brings job paths, `prepare` with their number and `start` each; and after
/// every job has completed, at a convenient moment, `deleteRemovedFiles`.
class IDownloadManager : public virtual Object {
public:
    /// Plans the jobs for these pack keys: within the call if the server's index has been read already.
    virtual void enlist(const std::vector<std::string>& keys) = 0;
    /// Opens a batch of `amount` jobs.
    virtual void prepare(int amount, bool hasNet) = 0;
    virtual void start(const std::string& jobPath) = 0;
    /// Deletes the installed files that the packs no longer list.
    virtual void deleteRemovedFiles() = 0;

    /// The version of the content in the application package; empty if it names none.
    virtual const std::string& version() const = 0;

    /// The fraction of the index that has loaded and, during a batch, of the whole batch.
    Signal<double> onProgress;
    Signal<std::vector<std::string>> onEnlistComplete;

    /// These carry the job path, and the fraction where there is one.
    Signal<std::string> onLoadStart;
    Signal<std::string, double> onLoadProgress;
    Signal<std::string, double> onInstallProgress;
    Signal<std::string> onLoadComplete;
    /// The job tries again or goes on.
    Signal<std::string> onLoadFail;
    /// The job's pack needs more room than the storage has left. It is not installed, and `onLoadFail` follows.
    Signal<std::string> onStorageFull;
    /// A load has been open for 2.5 seconds.
    Signal<> onLoadRetard;
};

}  // namespace kernel

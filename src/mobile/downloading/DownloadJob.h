#pragma once

#include <map>

#include "kernel/IDestructible.h"
#include "kernel/interfaces/IDownloadManager.h"
#include "kernel/utils/RetryDelay.h"
#include "mobile/downloading/UnzipQueue.h"
#include "mobile/downloading/packs.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/LoadQueue.h"

namespace mobile {

/// The attempts at one load that is tried until it arrives: lists, archives and single files wait alike before each new
/// attempt, as server calls do, and are given up after the same number of them.
class Retries {
public:
    /// With the waits of `RetryDelay`, some two minutes of trying: long enough for a dropped link to come back, and
    /// short of a player left for ever before a screen that a missing file will never leave.
    static constexpr int MAX_ATTEMPTS = 10;

    /// Counts an attempt that is about to start.
    void attempt() { ++attempts_; }
    int attempts() const { return attempts_; }
    /// Calls `again` after the next wait, and returns true; false, with nothing called, once the last attempt failed.
    bool scheduleAgain(const Callback<>& again);
    void cancel() { timeout_.cancel(); }

private:
    kernel::RetryDelay delay_;
    int attempts_ = 0;
    runtime::Timer timeout_;
};

/// Fetches and installs one content pack, and reports through its manager's signals.
class DownloadJob : public kernel::IDestructible {
public:
    /// What all jobs of a batch share.
    struct Context {
        Weak<kernel::IDownloadManager> reports;
        Weak<runtime::LoadQueue> loader;
        Ref<UnzipQueue> unzipQueue;
    };

    DownloadJob(std::string jobPath, Context context);

    /// The job may complete within the call.
    virtual void start() = 0;
    /// Whether all the pack's files are in place. Meaningful once the job has completed.
    virtual bool installed() const = 0;
    /// Asks the job to have the next waiting archive unpacked, and returns whether it took care of that.
    virtual bool startUnzip() { return false; }

    void destructor() override;

protected:
    const std::string& jobPath() const { return jobPath_; }
    const packs::JobPath& pack() const { return pack_; }
    const Context& context() const { return context_; }
    kernel::IDownloadManager& reports() const { return *context_.reports; }
    runtime::File storedArchive() const { return runtime::File::inStorage(pack_.archive); }

    /// A load from the content server that is reported when it is slow, and cancelled with the job.
    Ref<runtime::Load> makeLoad(const std::string& serverPath, const std::string& name,
                                const Callback<runtime::Load&>& onComplete, const Callback<runtime::Load&>& onFail,
                                std::optional<runtime::File> saveTo = std::nullopt);
    /// Loads through the shared queue, into memory or into a file, until it succeeds, each failure reported, with the
    /// waits and the limit of `Retries`. After the last attempt it gives the job up: the job completes, and its pack is
    /// not installed. A file that cannot be written is not tried again: the completion finds it missing. The
    /// load makes up that share of the job's download.
    void loadPersistently(const std::string& serverPath, double share, const Callback<runtime::Load&>& onComplete,
                          std::optional<runtime::File> saveTo = std::nullopt);
    void completeWithoutWork();
    static void logGivingUp(const std::string& serverPath, const Retries& retries);
    bool gaveUp() const { return gaveUp_; }

private:
    struct OpenLoad {
        Weak<runtime::Load> load;
        runtime::Timer retardTimeout;
    };

    void loadStarted(runtime::Load& load);
    void loadCompleted(runtime::Load& load);
    void retryLater(const std::string& serverPath, double share, const Callback<runtime::Load&>& onComplete,
                    const std::optional<runtime::File>& saveTo);

    std::string jobPath_;
    packs::JobPath pack_;
    Context context_;
    /// By the load's name.
    std::map<std::string, OpenLoad> loads_;
    Retries retries_;
    bool gaveUp_ = false;
};

/// Downloads a pack's archive into the storage, unless an interrupted run has left it there, and has it unpacked.
class DownloadJobZip final : public DownloadJob {
public:
    using DownloadJob::DownloadJob;

    void start() override;
    bool installed() const override { return installed_; }
    bool startUnzip() override { return context().unzipQueue->startUnzip(); }

private:
    void unpack();

    bool installed_ = false;
};

}  // namespace mobile

#pragma once

#include <map>

#include "kernel/IDestructible.h"
#include "kernel/interfaces/IDownloadManager.h"
#include "kernel/utils/Retry.h"
#include "mobile/downloading/UnzipQueue.h"
#include "mobile/downloading/packs.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/LoadQueue.h"

namespace mobile {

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
    /// Lists, archives and single files wait alike before each new attempt, as server calls do, and are given up after
    /// ten attempts: some two minutes of trying, long enough for a dropped link to come back, and short of a player
    /// left for ever before a screen that a missing file will never leave.
    static constexpr kernel::Retry::Schedule RETRIES{.firstWaitMs = 250, .longestWaitMs = 64'000, .giveUpAfter = 10};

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
    /// waits and the limit of `RETRIES`. After the last attempt it gives the job up: the job completes, and its pack is
    /// not installed. A file that cannot be written is not tried again: the completion finds it missing. The
    /// load makes up that share of the job's download.
    void loadPersistently(const std::string& serverPath, double share, const Callback<runtime::Load&>& onComplete,
                          std::optional<runtime::File> saveTo = std::nullopt);
    void completeWithoutWork();
    /// Reports a failed load of that path, and calls `again` after the next wait of `retries` and returns true; once
    /// the last attempt has failed, logs that the load is given up and returns false.
    bool retryLater(kernel::Retry& retries, const std::string& serverPath, const Callback<>& again);
    bool gaveUp() const { return gaveUp_; }

private:
    struct OpenLoad {
        Weak<runtime::Load> load;
        runtime::Timer retardTimeout;
    };

    void loadStarted(runtime::Load& load);
    void loadCompleted(runtime::Load& load);

    std::string jobPath_;
    packs::JobPath pack_;
    Context context_;
    /// By the load's name.
    std::map<std::string, OpenLoad> loads_;
    kernel::Retry retries_{RETRIES};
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

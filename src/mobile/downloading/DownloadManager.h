#pragma once

#include <map>
#include <optional>

#include "kernel/interfaces/IDownloadManager.h"
#include "kernel/utils/Retry.h"
#include "mobile/downloading/FileStates.h"

namespace runtime {
class Load;
class LoadQueue;
}  // namespace runtime

namespace mobile {

class DownloadJob;
class UnzipQueue;

/// Reads the content server's index once a run, plans a job for each pack that is missing, outdated or damaged, and
/// records in "assets.txt" what the jobs have installed.
class DownloadManager final : public kernel::IDownloadManager {
public:
    explicit DownloadManager(std::string affiliate);

    void enlist(const std::vector<std::string>& keys) override;
    void prepare(int amount, bool hasNet) override;
    void start(const std::string& jobPath) override;
    void deleteRemovedFiles() override;
    const std::string& version() const override { return version_; }

private:
    /// An index that does not come is asked for again each second, for as long as it takes: the batch cannot be planned
    /// without it.
    static constexpr kernel::Retry::Schedule INDEX_RETRIES{.firstWaitMs = 1'000, .longestWaitMs = 1'000};

    /// By pack key.
    using Versions = OrderedMap<std::string, std::string>;

    struct JobProgress {
        double download = 0;
        double install = 0;
    };

    void openQueue(bool autoLoad);
    void closeQueue();
    void onNetStatus(bool hasNet);

    void loadIndex();
    void onIndexLoaded(runtime::Load& load);
    void readInstalledVersions();
    static void writeInstalledVersions(const Versions& versions);
    void onFileDamaged(const std::string& location);
    void forgetInstalled(const std::string& key, const std::string& damagedPath);
    void plan();
    std::optional<std::string> planJob(const std::string& key) const;

    void reportProgress(double& phase, double fraction);
    void onJobComplete(const std::string& jobPath);

    std::string affiliate_;
    std::string version_;
    Versions loaded_;
    /// Nothing until a good index has arrived.
    std::optional<Versions> available_;
    bool awaitsIndex_ = false;
    kernel::Retry indexRetries_{INDEX_RETRIES};
    std::vector<std::string> checkList_;
    std::optional<FileStates> fileStates_;

    Ref<runtime::LoadQueue> loader_;
    Ref<UnzipQueue> unzipQueue_;
    OrderedMap<std::string, Ref<DownloadJob>> downloadJobs_;
    std::map<std::string, JobProgress> progress_;
    /// The completions that the batch still expects.
    int jobAmount_ = 0;
    int progressAmount_ = 0;
};

}  // namespace mobile

#pragma once

#include <set>

#include "mobile/downloading/DownloadJob.h"

namespace mobile {

/// Compares a pack's file list with the installed one and fetches only the files that have changed. When too many have,
/// it hands over to the whole archive.
class DownloadJobCsv final : public DownloadJob {
public:
    using DownloadJob::DownloadJob;

    void start() override;
    bool installed() const override { return zip_ ? zip_->installed() : !gaveUp() && failedPaths_.empty(); }
    bool startUnzip() override { return zip_ && zip_->startUnzip(); }
    void destructor() override;

private:
    struct MissingFile {
        packs::ListedFile listed;
        double progress = 0;
        std::optional<runtime::Bytes> bytes;
        kernel::Retry retries{RETRIES};
    };

    void handOverToArchive();
    void onListLoaded(runtime::Load& load);
    void findMissingFiles(const std::vector<packs::ListedFile>& listed);

    void fetchMissingFiles();
    void fetchFile(const std::string& path);
    void onFileProgress(runtime::Load& load);
    void onFileFailed(runtime::Load& load);
    /// Counts a file that has arrived or been given up; the last one ends the fetching.
    void settleFile();
    void onFilesFetched();
    void markFailed(const std::string& path);

    void scheduleInstall(std::size_t index);
    void install(std::size_t index);
    void storeList();

    std::string list_;
    OrderedMap<std::string, MissingFile> missing_;
    std::set<std::string> failedPaths_;
    std::size_t unsettledFiles_ = 0;
    Ref<runtime::LoadQueue> assetLoader_;
    Ref<DownloadJobZip> zip_;
    runtime::Timer installTimeout_;
};

}  // namespace mobile

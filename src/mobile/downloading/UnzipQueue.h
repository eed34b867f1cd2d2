#pragma once

#include <deque>
#include <optional>

#include "kernel/interfaces/IDownloadManager.h"
#include "platform/runtime/File.h"

namespace mobile {

/// Has the downloaded archives of all jobs unpacked, strictly one at a time, and reports on their behalf.
class UnzipQueue final : public virtual Object {
public:
    struct Request {
        std::string jobPath;
        runtime::File archive;
        /// Told whether the archive's files are installed, before the job is reported complete.
        Callback<bool> onOutcome;
    };

    explicit UnzipQueue(kernel::IDownloadManager& reports) : reports_(reports) {}

    /// Starts at once unless another archive is being unpacked.
    void add(Request request);
    /// False while an archive is being unpacked. With none waiting, it releases the unpack service.
    bool startUnzip();

private:
    void acquireService();
    void releaseService();
    void unzip();
    Request conclude(bool installed);
    void onProgress(std::int64_t done, std::int64_t total);
    void onEntryRefused(const std::string& name);
    void onComplete();
    void onError(const runtime::File& archive, const std::string& reason);
    void onStorageFull(const runtime::File& archive, const std::string& reason);

    Weak<kernel::IDownloadManager> reports_;
    std::deque<Request> waiting_;
    std::optional<Request> running_;
    bool hasService_ = false;
};

}  // namespace mobile

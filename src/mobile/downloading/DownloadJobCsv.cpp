#include "mobile/downloading/DownloadJobCsv.h"

#include "kernel/log/Logger.h"
#include "platform/runtime/Device.h"

namespace mobile {
namespace {

using packs::ListedFile;
using runtime::Load;

constexpr double LIST_SHARE = 0.5;
constexpr int FILE_CONNECTIONS = 5;
constexpr double INSTALL_PAUSE_MS = 10;
/// The archive is cheaper when more than this many files, and more than this share of the list, are missing.
constexpr std::size_t FEW_FILES = 4;
constexpr double SMALL_SHARE = 0.25;

std::map<std::string, std::optional<std::string>> installedDigests(const std::string& key) {
    std::optional<runtime::Bytes> list = packs::installedList(key).read();
    if (!list) list = packs::formerInstalledList(key).read();
    std::map<std::string, std::optional<std::string>> digests;
    for (const ListedFile& file : packs::parseList(list.value_or(""))) digests[file.path] = file.digest;
    return digests;
}

}  // namespace

void DownloadJobCsv::start() {
    if (storedArchive().exists()) return handOverToArchive();
    loadPersistently(pack().list, LIST_SHARE, bind(this, &DownloadJobCsv::onListLoaded));
}

void DownloadJobCsv::destructor() {
    installTimeout_.cancel();
    for (auto& [path, file] : missing_) file.retries.cancel();
    if (assetLoader_) assetLoader_->dispose();
    if (zip_) zip_->destructor();
    DownloadJob::destructor();
}

void DownloadJobCsv::handOverToArchive() {
    zip_ = make<DownloadJobZip>(jobPath(), context());
    zip_->start();
}

void DownloadJobCsv::onListLoaded(Load& load) {
    reports().onLoadProgress.execute(jobPath(), LIST_SHARE);
    list_ = load.content();
    const std::vector<ListedFile> listed = packs::parseList(list_);
    findMissingFiles(listed);

    if (missing_.empty()) {
        if (!packs::installedList(pack().key).exists()) storeList();
        completeWithoutWork();
    } else if (missing_.size() > FEW_FILES && lists::count(missing_) > lists::count(listed) * SMALL_SHARE) {
        handOverToArchive();
    } else {
        fetchMissingFiles();
    }
}

void DownloadJobCsv::findMissingFiles(const std::vector<ListedFile>& listed) {
    auto digests = installedDigests(pack().key);
    for (const ListedFile& file : listed) {
        if (!file.digest || file.digest == ListedFile::NO_FILE) continue;
        if (!runtime::File::isContainedPath(file.path)) {
            kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "DownloadJobCsv",
                                           fmt::format("skipping unsafe path '{}' of {}", file.path, pack().list));
        } else if (!file.serverPath()) {
            kernel::Logger::instance().log(
                kernel::LogLevelE::WARNING, "DownloadJobCsv",
                fmt::format("skipping '{}' of {}, whose digest is none: '{}'", file.path, pack().list, *file.digest));
        } else if (!missing_.contains(file.path) && digests[file.path] != file.digest) {
            missing_.set(file.path, {.listed = file});
        }
    }
}

void DownloadJobCsv::fetchMissingFiles() {
    assetLoader_ = make<runtime::LoadQueue>(FILE_CONNECTIONS, false);
    unsettledFiles_ = missing_.size();
    for (const auto& [path, file] : missing_) fetchFile(path);
    assetLoader_->start();
}

void DownloadJobCsv::fetchFile(const std::string& path) {
    const MissingFile& file = missing_[path];
    const Callback<Load&> keep = bind(this, [this](const Load& load) {
        missing_[load.name()].bytes = load.content();
        settleFile();
    });
    const Ref<Load> load = makeLoad(*file.listed.serverPath(), path, keep, bind(this, &DownloadJobCsv::onFileFailed));
    load->onProgress = bind(this, &DownloadJobCsv::onFileProgress);
    assetLoader_->append(*load);
}

void DownloadJobCsv::onFileProgress(Load& load) {
    missing_[load.name()].progress = load.progress();
    double sum = 0;
    for (const auto& [path, file] : missing_) sum += file.progress;
    reports().onLoadProgress.execute(jobPath(), LIST_SHARE + (1 - LIST_SHARE) * sum / lists::count(missing_));
}

void DownloadJobCsv::onFileFailed(Load& load) {
    const std::string& path = load.name();
    const auto again = [this, path] {
        fetchFile(path);
        assetLoader_->start();
    };
    MissingFile& file = missing_[path];
    if (retryLater(file.retries, *file.listed.serverPath(), bind(this, again))) return;
    failedPaths_.insert(path);
    settleFile();
}

void DownloadJobCsv::settleFile() {
    if (--unsettledFiles_ == 0) onFilesFetched();
}

void DownloadJobCsv::onFilesFetched() {
    reports().onLoadProgress.execute(jobPath(), 1);
    assetLoader_->dispose();
    scheduleInstall(0);
}

void DownloadJobCsv::markFailed(const std::string& path) {
    if (failedPaths_.insert(path).second) reports().onLoadFail.execute(jobPath());
}

void DownloadJobCsv::scheduleInstall(std::size_t index) {
    installTimeout_ = runtime::setTimeout(bind(this, [this, index] { install(index); }), INSTALL_PAUSE_MS);
}

void DownloadJobCsv::install(std::size_t index) {
    const auto& [path, file] = *std::next(missing_.begin(), static_cast<std::ptrdiff_t>(index));
    if (!file.bytes || !packs::contentFolder().resolve(path).write(*file.bytes)) {
        runtime::trace("[UNABLE TO UPDATE]\t" + path);
        markFailed(path);
    }
    const std::size_t done = index + 1;
    reports().onInstallProgress.execute(jobPath(), static_cast<double>(done) / lists::count(missing_));
    if (done < missing_.size()) return scheduleInstall(done);
    storeList();
    reports().onLoadComplete.execute(jobPath());
}

// A file that failed is listed without its digest, so that it is not taken for installed.
void DownloadJobCsv::storeList() {
    std::vector<std::string> lines = text::split(list_, "\n");
    for (std::string& line : lines) {
        const std::string path = text::split(line, ";").front();
        if (failedPaths_.contains(path)) line = path + ";" + ListedFile::NO_FILE;
    }
    const runtime::File stored = packs::installedList(pack().key);
    if (!stored.write(text::join(lines, "\n"))) return markFailed(stored.path());
    packs::formerInstalledList(pack().key).remove();
}

}  // namespace mobile

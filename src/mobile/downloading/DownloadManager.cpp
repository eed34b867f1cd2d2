#include "mobile/downloading/DownloadManager.h"

#include "assets/Asset.h"
#include "assets/Scale.h"
#include "kernel/log/Logger.h"
#include "kernel/utils/Net.h"
#include "mobile/DynamicConfigProvider.h"
#include "mobile/downloading/DownloadJobCsv.h"
#include "platform/runtime/Device.h"

namespace mobile {
namespace {

using runtime::File;
using runtime::Load;

constexpr auto VERSIONS_FILE = "assets.txt";
constexpr int PHASES_PER_JOB = 2;

}  // namespace

DownloadManager::DownloadManager(std::string affiliate)
    : affiliate_(std::move(affiliate)),
      version_(text::split(File::inPackage("data/version.txt").read().value_or(""), "\n").front()),
      unzipQueue_(make<UnzipQueue>(*this)) {
    openQueue(true);
    onLoadProgress.add(bind(this, [this](const std::string& jobPath, double fraction) {
        reportProgress(progress_[jobPath].download, fraction);
    }));
    onInstallProgress.add(bind(this, [this](const std::string& jobPath, double fraction) {
        reportProgress(progress_[jobPath].install, fraction);
    }));
    onLoadComplete.add(bind(this, &DownloadManager::onJobComplete));
    if (auto* monitor = kernel::Net::transmitter()) monitor->onStatus.add(bind(this, &DownloadManager::onNetStatus));
    assets::Asset::onFileDamaged().add(bind(this, &DownloadManager::onFileDamaged));
}

void DownloadManager::enlist(const std::vector<std::string>& keys) {
    checkList_.insert(checkList_.end(), keys.begin(), keys.end());
    if (available_) return plan();
    if (!std::exchange(awaitsIndex_, true)) loadIndex();
}

void DownloadManager::prepare(int amount, bool hasNet) {
    openQueue(hasNet);
    kernel::DestructUtils::destroyList(downloadJobs_);
    progress_.clear();
    jobAmount_ = amount;
    progressAmount_ = amount * PHASES_PER_JOB;
}

void DownloadManager::start(const std::string& jobPath) {
    const DownloadJob::Context context{.reports = this, .loader = loader_, .unzipQueue = unzipQueue_};
    const bool isDelta = text::toLower(text::split(jobPath, ".").back()) == "csv";
    Ref<DownloadJob> job;
    if (isDelta) {
        job = make<DownloadJobCsv>(jobPath, context);
    } else {
        job = make<DownloadJobZip>(jobPath, context);
    }
    downloadJobs_.set(jobPath, job);
    onLoadStart.execute(jobPath);
    job->start();
}

void DownloadManager::deleteRemovedFiles() {
    if (!fileStates_) return;
    FileStates::deleteForeignLists();
    const std::optional<FileStates> current = FileStates::generate();
    if (!current) return;
    fileStates_->deleteMissingFrom(*current);
    fileStates_.reset();
}

void DownloadManager::openQueue(bool autoLoad) {
    if (!loader_) loader_ = make<runtime::LoadQueue>(1, autoLoad);
}

void DownloadManager::closeQueue() {
    if (loader_) std::exchange(loader_, nullptr)->dispose();
}

void DownloadManager::onNetStatus(bool hasNet) {
    if (!loader_ || loader_->autoLoad() == hasNet) return;
    loader_->setAutoLoad(hasNet);
    hasNet ? loader_->resume() : loader_->pause();
}

void DownloadManager::loadIndex() {
    const std::string url =
        DynamicConfigProvider::getInstance().contentUrl("latest/latest.txt" + cacheDefeatingQuery());
    const auto load = make<Load>(runtime::HttpRequest{.url = url}, "latest");
    load->onProgress = bind(this, [this](const Load& index) { onProgress.execute(index.progress()); });
    load->onComplete = bind(this, &DownloadManager::onIndexLoaded);
    load->onFail = bind(this, [this] { indexRetries_.scheduleAgain(bind(this, &DownloadManager::loadIndex)); });
    openQueue(true);
    loader_->append(*load);
}

void DownloadManager::onIndexLoaded(Load& load) {
    indexRetries_.succeeded();
    awaitsIndex_ = false;
    const bool isErrorPage = text::contains(load.content(), "<?xml");
    if (!isErrorPage) {
        available_ = packs::parseIndex(load.content());
        readInstalledVersions();
    }
    closeQueue();
    plan();
}

void DownloadManager::readInstalledVersions() {
    for (const auto& [key, version] : packs::parsePairs(File::inStorage(VERSIONS_FILE).read().value_or(""), "=")) {
        if (packs::isRemembered(key)) loaded_.set(key, version);
    }
}

void DownloadManager::writeInstalledVersions(const Versions& versions) {
    std::vector<std::string> lines;
    for (const auto& [key, version] : versions) lines.push_back(key + "=" + version);
    const File file = File::inStorage(VERSIONS_FILE);
    if (!file.write(text::join(lines, "\n"))) runtime::warn("Unable to write " + file.url());
}

// Only the whole archive can be trusted to repair a pack whose file was damaged, and that is what a pack without a
// recorded version gets. Its list stays, so that pruning never takes its files for removed ones.
void DownloadManager::onFileDamaged(const std::string& location) {
    const std::optional<File> file = File::fromUrl(location);
    const std::string contentFolder = packs::contentFolder().path() + "/";
    if (!file || file->root() != File::Root::Storage || !file->path().starts_with(contentFolder)) return;
    const std::string path = file->path().substr(contentFolder.size());
    for (const std::string& key : packs::packsListing(path)) forgetInstalled(key, path);
}

void DownloadManager::forgetInstalled(const std::string& key, const std::string& damagedPath) {
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "DownloadManager",
                                   fmt::format("'{}' is damaged, so the pack {} is fetched again", damagedPath, key));
    loaded_.erase(key);
    // The record in storage, which the index may not have had read yet, loses the pack at once: this run may well
    // end before any batch writes it.
    Versions recorded = packs::parsePairs(File::inStorage(VERSIONS_FILE).read().value_or(""), "=");
    if (recorded.erase(key)) writeInstalledVersions(recorded);
}

void DownloadManager::plan() {
    std::vector<std::string> jobPaths;
    for (const std::string& key : std::exchange(checkList_, {})) {
        const std::string forAffiliate = key + "_" + affiliate_;
        const std::string forScale = fmt::format("{}_{}x", forAffiliate, assets::Scale::FACTOR());
        for (const std::string& variant : {key, forAffiliate + "_x", forScale}) {
            // Jobs are known by their paths, so a second one of the same path would never be counted.
            const std::optional<std::string> jobPath = planJob(variant);
            if (jobPath && !lists::contains(jobPaths, *jobPath)) jobPaths.push_back(*jobPath);
        }
    }
    if (!jobPaths.empty() && !fileStates_) fileStates_ = FileStates::generate();
    onProgress.execute(1);
    onEnlistComplete.execute(jobPaths);
}

std::optional<std::string> DownloadManager::planJob(const std::string& key) const {
    const std::string* latest = available_ ? available_->find(key) : nullptr;
    if (!latest) return std::nullopt;
    const std::string* installed = loaded_.find(key);
    if (!installed) return packs::archivePath(key, *latest);

    const bool isOutdated = packs::versionCompare(*installed, *latest) > 0;
    if (!isOutdated && packs::installedList(key).exists()) return std::nullopt;
    return packs::archivePath(key, *latest) + "|" + packs::listPath(key, *latest);
}

void DownloadManager::reportProgress(double& phase, double fraction) {
    phase = fraction;
    double sum = 0;
    for (const auto& [jobPath, job] : progress_) sum += job.download + job.install;
    onProgress.execute(sum / progressAmount_);
}

void DownloadManager::onJobComplete(const std::string& jobPath) {
    const Ref<DownloadJob> job = downloadJobs_.get(jobPath);
    if (!job) return;
    downloadJobs_.erase(jobPath);
    job->destructor();

    const packs::JobPath pack(jobPath);
    if (job->installed()) {
        loaded_.set(pack.key, pack.version);
    } else {
        // Its new file list may be in place already, so only the whole archive can be trusted to repair it.
        loaded_.erase(pack.key);
    }

    if (jobAmount_ > 0) --jobAmount_;
    if (jobAmount_ == 0) {
        writeInstalledVersions(loaded_);
        return closeQueue();
    }
    for (DownloadJob* remaining : downloadJobs_.values()) {
        if (remaining->startUnzip()) break;
    }
}

}  // namespace mobile

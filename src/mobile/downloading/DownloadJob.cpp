#include "mobile/downloading/DownloadJob.h"

#include "kernel/log/Logger.h"
#include "mobile/DynamicConfigProvider.h"
#include "platform/native/system.h"

namespace mobile {
namespace {

using runtime::Load;

constexpr double RETARD_DELAY_MS = 2500;

}  // namespace

DownloadJob::DownloadJob(std::string jobPath, Context context)
    : jobPath_(std::move(jobPath)), pack_(jobPath_), context_(std::move(context)) {}

void DownloadJob::destructor() {
    retries_.cancel();
    for (auto& [name, open] : std::exchange(loads_, {})) {
        open.retardTimeout.cancel();
        if (open.load) open.load->cancel();
    }
}

Ref<Load> DownloadJob::makeLoad(const std::string& serverPath, const std::string& name,
                                const Callback<Load&>& onComplete, const Callback<Load&>& onFail,
                                std::optional<runtime::File> saveTo) {
    const auto endingIn = [this](const Callback<Load&>& outcome) {
        return bind(this, [this, outcome](Load& ended) {
            loadCompleted(ended);
            outcome(ended);
        });
    };
    const std::string url = DynamicConfigProvider::getInstance().contentUrl(serverPath);
    const auto load = make<Load>(runtime::HttpRequest{.url = url, .saveTo = std::move(saveTo)}, name);
    load->onOpen = bind(this, &DownloadJob::loadStarted);
    load->onComplete = endingIn(onComplete);
    load->onFail = endingIn(onFail);
    loads_[name].load = load;
    return load;
}

void DownloadJob::loadPersistently(const std::string& serverPath, double share, const Callback<Load&>& onComplete,
                                   std::optional<runtime::File> saveTo) {
    const auto retry = [this, serverPath, share, onComplete, saveTo](Load& failed) {
        if (failed.failure().cause == runtime::LoadFailure::Cause::Storage) return onComplete(failed);
        reports().onLoadProgress.execute(jobPath_, failed.progress() * share);
        const auto again = [this, serverPath, share, onComplete, saveTo] {
            loadPersistently(serverPath, share, onComplete, saveTo);
        };
        if (retryLater(retries_, serverPath, bind(this, again))) return;
        gaveUp_ = true;
        reports().onLoadComplete.execute(jobPath_);
    };
    const Ref<Load> load = makeLoad(serverPath, serverPath, onComplete, bind(this, retry), saveTo);
    load->onProgress = bind(this, [this, share](const Load& running) {
        if (running.bytesTotal() > 0) reports().onLoadProgress.execute(jobPath_, running.progress() * share);
    });
    context_.loader->append(*load);
}

bool DownloadJob::retryLater(kernel::Retry& retries, const std::string& serverPath, const Callback<>& again) {
    reports().onLoadFail.execute(jobPath_);
    if (retries.scheduleAgain(again)) return true;
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "DownloadJob",
                                   fmt::format("giving {} up after {} attempts", serverPath, retries.failures()));
    return false;
}

void DownloadJob::completeWithoutWork() {
    reports().onLoadProgress.execute(jobPath_, 1);
    reports().onInstallProgress.execute(jobPath_, 1);
    reports().onLoadComplete.execute(jobPath_);
}

void DownloadJob::loadStarted(Load& load) {
    loads_[load.name()].retardTimeout =
        runtime::setTimeout(bind(this, [this] { reports().onLoadRetard.execute(); }), RETARD_DELAY_MS);
}

void DownloadJob::loadCompleted(Load& load) {
    if (const auto entry = loads_.extract(load.name())) entry.mapped().retardTimeout.cancel();
}

void DownloadJobZip::start() {
    if (!native::services().unpacker->isSupported()) return completeWithoutWork();
    if (storedArchive().exists()) return unpack();
    // The archive goes straight to its file, since it may be larger than a reply held in memory may be. One that
    // cannot be stored fails to unpack, and is reported then.
    loadPersistently(pack().archive, 1, bind(this, &DownloadJobZip::unpack), storedArchive());
}

void DownloadJobZip::unpack() {
    reports().onLoadProgress.execute(jobPath(), 1);
    context().unzipQueue->add({.jobPath = jobPath(),
                               .archive = storedArchive(),
                               .onOutcome = bind(this, [this](bool installed) { installed_ = installed; })});
}

}  // namespace mobile

/*
 * Takes archives from a queue and has the native unpacker work on one at a time. startUnzip()
 * moves the front request into running_, unzip() follows after a short delay, and the unpacker's
 * events come back to the handlers here. Each ending goes through conclude(), which empties
 * running_, so a handler has to read running_ before that. A failure starts the next archive by
 * itself; after a success it starts with the next call of startUnzip() or add().
 */
#include "mobile/downloading/UnzipQueue.h"

#include "kernel/log/Logger.h"
#include "mobile/DynamicConfigProvider.h"
#include "mobile/downloading/packs.h"
#include "platform/native/system.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"

namespace mobile {
namespace {

constexpr double UNZIP_DELAY_MS = 100;
/// Long enough for the player to see that the pack has failed.
constexpr double FAILURE_DELAY_MS = 1000;

native::Unpacker& service() {
    return *native::services().unpacker;
}

}  // namespace

void UnzipQueue::add(Request request) {
    // Weak, so that a waiting request does not by itself keep the callback's owner alive.
    request.onOutcome = request.onOutcome.weak();
    waiting_.push_back(std::move(request));
    startUnzip();
}

bool UnzipQueue::startUnzip() {
    if (running_) return false;
    if (waiting_.empty()) {
        releaseService();
        return true;
    }
    running_ = waiting_.front();
    waiting_.pop_front();
    reports_->onInstallProgress.execute(running_->jobPath, 0);
    acquireService();
    // running_ is already set during the delay, so an add() in that time only queues.
    runtime::setTimeout(bind(this, &UnzipQueue::unzip), UNZIP_DELAY_MS);
    return true;
}

void UnzipQueue::acquireService() {
    // The service is kept from one archive to the next. Without the flag the handlers would be
    // added again for each archive.
    if (std::exchange(hasService_, true)) return;
    service().init(DynamicConfigProvider::getInstance().appId());
    service().onProgress.add(bind(this, &UnzipQueue::onProgress));
    service().onEntryRefused.add(bind(this, &UnzipQueue::onEntryRefused));
    service().onComplete.add(bind(this, &UnzipQueue::onComplete));
    service().onError.add(bind(this, &UnzipQueue::onError));
    service().onStorageFull.add(bind(this, &UnzipQueue::onStorageFull));
}

void UnzipQueue::releaseService() {
    if (!std::exchange(hasService_, false)) return;
    service().onProgress.remove(bind(this, &UnzipQueue::onProgress));
    service().onEntryRefused.remove(bind(this, &UnzipQueue::onEntryRefused));
    service().onComplete.remove(bind(this, &UnzipQueue::onComplete));
    service().onError.remove(bind(this, &UnzipQueue::onError));
    service().onStorageFull.remove(bind(this, &UnzipQueue::onStorageFull));
    service().dispose();
}

void UnzipQueue::unzip() {
    service().unzip(running_->archive, packs::contentFolder());
}

UnzipQueue::Request UnzipQueue::conclude(bool installed) {
    // Emptied before the callback runs, so a startUnzip() called from there is not turned away.
    // The copy keeps the path and archive usable.
    const Request request = *std::exchange(running_, std::nullopt);
    request.archive.remove();
    request.onOutcome(installed);
    return request;
}

void UnzipQueue::onProgress(std::int64_t done, std::int64_t total) {
    // 5 of 20 gives 0.25; a total of zero counts as finished instead of dividing by zero.
    const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
    reports_->onInstallProgress.execute(running_->jobPath, fraction);
}

void UnzipQueue::onEntryRefused(const std::string& name) {
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "DownloadJobZip",
                                   fmt::format("skipping unsafe entry '{}' of {}", name, running_->archive.path()));
}

void UnzipQueue::onComplete() {
    // conclude() runs first, as the argument, so the queue is free when the completion is
    // reported.
    reports_->onLoadComplete.execute(conclude(true).jobPath);
}

void UnzipQueue::onError(const runtime::File&, const std::string& reason) {
    runtime::trace("[UNABLE TO UNPACK]\t" + reason);
    reports_->onLoadFail.execute(running_->jobPath);
    const std::string jobPath = conclude(false).jobPath;
    // A failed job is reported complete as well, only later. The path is captured by value because
    // running_ may hold the next request by then.
    runtime::setTimeout(bind(reports_.get(), [this, jobPath] { reports_->onLoadComplete.execute(jobPath); }),
                        FAILURE_DELAY_MS);
    startUnzip();
}

// The pack fails like any other, and the player learns why.
void UnzipQueue::onStorageFull(const runtime::File& archive, const std::string& reason) {
    reports_->onStorageFull.execute(running_->jobPath);
    onError(archive, reason);
}

}  // namespace mobile

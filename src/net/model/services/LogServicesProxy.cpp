#include "net/model/services/LogServicesProxy.h"

#include "domain/proto/common.pb.h"
#include "platform/runtime/Device.h"

namespace net {
namespace {

/// The statuses by which a server refuses a record for what it is: malformed, too large, or not to be processed. It
/// would refuse it again. Every other failure may pass: a lost connection, a server that is down or busy (5xx, 408,
/// 429), or a network that lets nothing through yet.
bool refusesTheRecord(int status) {
    constexpr int BAD_REQUEST = 400;
    constexpr int CONTENT_TOO_LARGE = 413;
    constexpr int UNPROCESSABLE_CONTENT = 422;
    return status == BAD_REQUEST || status == CONTENT_TOO_LARGE || status == UNPROCESSABLE_CONTENT;
}

}  // namespace

void LogServicesProxy::onRegister() {
    logService_ = make<domain::UserService>();
    connect(*logService_, false);
}

void LogServicesProxy::onRemove() {
    logsToResend_.clear();
    resends_.cancel();
}

void LogServicesProxy::log(const kernel::LogVO& record) {
    if (resends_.gaveUp()) return runtime::trace("Unable to send logs to server!");

    domain::LogRequest request;
    request.set_level(static_cast<domain::LogRequest::LogLevel>(record.level.value()));
    request.set_logger_name(record.source);
    request.set_message(record.message);
    if (!record.stackTrace.empty()) request.set_stack_trace(record.stackTrace);
    logService_->log(request, bind(this, [this, record](const domain::Reply& reply) { onAnswered(reply, record); }));
}

void LogServicesProxy::onAnswered(const domain::Reply& reply, const kernel::LogVO& record) {
    // Whatever the server says, it has heard the record; and one that it refuses for what it is, it would refuse again.
    const bool refused = refusesTheRecord(reply.failureStatus());
    if (refused) runtime::trace(fmt::format("The server refused a log record with status {}", reply.failureStatus()));
    if (reply.message() || refused) {
        resends_.succeeded();
    } else {
        logsToResend_.push_back(record);
        resends_.failed();
    }
    // One timer serves the whole queue, so that a burst of failures does not become a burst of resends.
    if (!resends_.pending() && !logsToResend_.empty()) resends_.later(bind(this, &LogServicesProxy::resendOldest));
}

void LogServicesProxy::resendOldest() {
    if (logsToResend_.empty()) return;
    const kernel::LogVO record = logsToResend_.front();
    logsToResend_.pop_front();
    log(record);
}

}  // namespace net

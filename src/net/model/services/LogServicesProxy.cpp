#include "net/model/services/LogServicesProxy.h"

#include "domain/proto/common.pb.h"
#include "platform/runtime/Device.h"

namespace net {
namespace {

/// More failures in a row than this, and uploading stops for the rest of the run.
constexpr int MAX_FAILURES_IN_A_ROW = 25;
constexpr int RESEND_DELAY = 1'234;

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
    resendTimeout_.cancel();
}

void LogServicesProxy::log(const kernel::LogVO& record) {
    if (failuresInARow_ > MAX_FAILURES_IN_A_ROW) return runtime::trace("Unable to send logs to server!");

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
        failuresInARow_ = 0;
    } else {
        logsToResend_.push_back(record);
        ++failuresInARow_;
    }
    if (!resendTimeout_.pending() && !logsToResend_.empty())
        resendTimeout_ = runtime::setTimeout(bind(this, &LogServicesProxy::resendOldest), RESEND_DELAY);
}

void LogServicesProxy::resendOldest() {
    if (logsToResend_.empty()) return;
    const kernel::LogVO record = logsToResend_.front();
    logsToResend_.pop_front();
    log(record);
}

}  // namespace net

#pragma once

#include <deque>

#include "kernel/log/LogVO.h"
#include "net/model/services/BaseServicesProxy.h"
#include "platform/runtime/EventLoop.h"

namespace net {

/// Uploads log records. It has a transport of its own that never logs or resends by itself, and it ignores what the
/// server answers, so it works after a logout and a failing upload never causes another record.
class LogServicesProxy final : public BaseServicesProxy {
public:
    using BaseServicesProxy::BaseServicesProxy;

    /// A record that does not get through is tried again later, until too many in a row have failed; one that the
    /// server refuses for what it is, is not.
    void log(const kernel::LogVO& record);

private:
    void onRegister() override;
    void onRemove() override;

    void onAnswered(const domain::Reply& reply, const kernel::LogVO& record);
    void resendOldest();

    Ref<domain::UserService> logService_;
    std::deque<kernel::LogVO> logsToResend_;
    runtime::Timer resendTimeout_;
    int failuresInARow_ = 0;
};

}  // namespace net

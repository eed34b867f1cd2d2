#pragma once

#include <deque>

#include "kernel/log/LogVO.h"
#include "kernel/utils/Retry.h"
#include "net/model/services/BaseServicesProxy.h"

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
    /// Records that did not get through are sent again one at a time, 1,234 ms apart. Uploading stops for the rest of
    /// the run at the 26th failure in a row: more than 25.
    static constexpr kernel::Retry::Schedule RESENDS{.firstWaitMs = 1'234, .longestWaitMs = 1'234, .giveUpAfter = 26};

    void onRegister() override;
    void onRemove() override;

    void onAnswered(const domain::Reply& reply, const kernel::LogVO& record);
    void resendOldest();

    Ref<domain::UserService> logService_;
    std::deque<kernel::LogVO> logsToResend_;
    kernel::Retry resends_{RESENDS};
};

}  // namespace net

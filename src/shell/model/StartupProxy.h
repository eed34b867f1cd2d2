#pragma once

#include "kernel/vo/common/StartupVO.h"
#include "platform/mvc/Proxy.h"

namespace shell {

/// Holds the start parameters from the shell module's start until its member of the start-up phase has run.
class StartupProxy final : public mvc::Proxy {
public:
    explicit StartupProxy(kernel::StartupVO& startup) : startup_(startup) {}

    kernel::StartupVO& startup() const { return *startup_; }

protected:
    void onRemove() override { startup_ = nullptr; }

private:
    Ref<kernel::StartupVO> startup_;
};

}  // namespace shell

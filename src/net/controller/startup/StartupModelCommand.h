#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace net {

/// Maps the proxies of the net module, each after those it uses, for the rest of the run.
class StartupModelCommand final : public mvc::Command<kernel::StartupVO*> {
public:
    void execute(kernel::StartupVO* startup) override;
};

}  // namespace net

#pragma once

#include "kernel/log/LogVO.h"
#include "kernel/vo/common/StartupVO.h"
#include "platform/mvc/Module.h"

namespace shell {

class Shell;

/// The first module: it takes over the log, and creates the net, impact, engine and GUI modules. Once a fatal error
/// has been reported or the player has been logged out, it sends no further log records.
class ShellModule final : public mvc::Module {
public:
    ShellModule();

    void startup(Shell& shell, const kernel::StartParameters& parameters, Object& scene,
                 kernel::IDownloadManager* downloadManager);

    /// Reports a fatal error with the state of the client appended to the trace.
    void logError(const std::string& message, std::string stackTrace);
    void sendLog(const kernel::LogVO& record);
    void autoLogout() { everythingIsFine_ = false; }

private:
    void onInit() override;

    bool everythingIsFine_ = true;
};

}  // namespace shell

#include "net/controller/log/LogCommands.h"

#include "kernel/combat/BattleLog.h"
#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/startup/Versions.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/services/LogServicesProxy.h"
#include "net/model/services/facades.h"
#include "net/model/user/UserProxy.h"
#include "platform/mvc/Command.h"
#include "platform/runtime/Device.h"

namespace net {
namespace {

using kernel::KernelNotifications;
using kernel::LogLevelE;

/// Writes every record to the debug output, and hands warnings and worse to the server. A fatal record ends the game.
class LogCommand final : public mvc::Command<kernel::LogVO> {
public:
    void execute(const kernel::LogVO& record) override {
        std::string line = record.level.toString() + ": " + record.message + "\tsee: " + record.source;
        if (!record.stackTrace.empty()) line += "\tstacktrace: " + record.stackTrace;
        runtime::trace(line);
        if (record.level.value() < LogLevelE::WARNING) return;

        const auto* users = findProxy<UserProxy>();
        kernel::LogVO upload = record;
        upload.append((users ? users->affiliate() : std::string()) + ": " + kernel::Versions::APP);
        upload.append(kernel::BattleLog::instance().wholeText());
        proxy<LogServicesProxy>().log(upload);
        if (record.level.value() != LogLevelE::FATAL) return;

        const bool isStaff = users && users->userVO() && users->userVO()->isEmployeeOrAdmin();
        sendKernel(KernelNotifications::AUTO_LOGOUT,
                   {.showDetails = isStaff, .reason = upload.message, .message = upload.stackTrace});
    }
};

/// The player's game is over: nothing may reach the server on the player's behalf any more.
class AutoLogOutCommand final : public mvc::Command<> {
public:
    void execute() override { unmapServiceFacades(*this); }
};

}  // namespace

void mapLogCommands(const mvc::Actor& actor) {
    actor.mapKernel<LogCommand>(KernelNotifications::LOG);
    actor.mapKernel<AutoLogOutCommand>(KernelNotifications::AUTO_LOGOUT);
}

}  // namespace net

/*
 * Joins the module to its three scopes, registers the log upload and maps the one command that
 * begins the start-up.
 */
#include "net/NetModule.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/names.h"
#include "net/controller/startup/StartupCommands.h"
#include "net/model/services/LogServicesProxy.h"

namespace net {

using kernel::ModuleNames;
using kernel::ScopeNames;

NetModule::NetModule(std::string apiPath, std::string environment)
    : mvc::Module(ModuleNames::MODULE_NET), apiPath_(std::move(apiPath)), environment_(std::move(environment)) {}

void NetModule::onInit() {
    joinScope(ScopeNames::SCOPE_KERNEL);
    joinScope(ScopeNames::SCOPE_LOGIC);
    joinScope(ScopeNames::SCOPE_NET);

    mapProxy<LogServicesProxy>(apiPath_, environment_);
    // The module maps only this command itself; those of mapNetCommands wait until the start-up
    // has begun.
    mapKernel<StartupPhaseCommand>(kernel::KernelNotifications::PHASE_STARTUP);
}

}  // namespace net

#include "shell/ShellModule.h"

#include "engine/EngineModule.h"
#include "gui/GUIModule.h"
#include "impact/ImpactModule.h"
#include "kernel/interfaces/IDownloadManager.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Logger.h"
#include "kernel/log/QualityAssuranceTest.h"
#include "kernel/log/Screens.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/names.h"
#include "kernel/sound/SoundManager.h"
#include "net/NetModule.h"
#include "shell/Shell.h"
#include "shell/controller/startup/StartupCommands.h"
#include "shell/model/StartupProxy.h"
#include "shell/view/ShellMediator.h"

namespace shell {
namespace {

using kernel::KernelNotifications;
using kernel::ScopeNames;

/// " popup: Name;" for a part of the state that is set.
std::string describePart(const std::string& label, const std::string& name) {
    return name.empty() ? std::string() : " " + label + ": " + name + ";";
}

std::string describeState() {
    const bool background = kernel::SoundManager::instance().background();
    std::string report = "\n\ncurrent:\napp: ";
    report += background ? "back" : "fore";
    report += "ground; screen: " + kernel::Screens::CURRENT + ";";
    report += describePart("popup", kernel::Popups::CURRENT);
    report += describePart("quest", kernel::Screens::CURRENT_QUEST);
    report += describePart("loader", kernel::Screens::CURRENT_LOADER);
    report += "\nhistory";
    if (kernel::Logger::historyCapped()) report += " (capped)";
    report += ":\n" + text::join(kernel::Logger::history(), "; ");
    return report;
}

/// The other modules, in the order in which their members join the start-up phase. The shell keeps none of them:
/// a module lives until it is disposed.
void createModules(kernel::StartupVO& startup) {
    make<net::NetModule>(startup.apiPath, startup.environment);
    make<impact::ImpactModule>();
    make<engine::EngineModule>();
    make<gui::GUIModule>(startup);
}

}  // namespace

ShellModule::ShellModule() : Module(kernel::ModuleNames::MODULE_SHELL) {}

void ShellModule::onInit() {
    joinScope(ScopeNames::SCOPE_KERNEL);
    joinScope(ScopeNames::SCOPE_SHELL);
    kernel::Logger::instance().setup(bind(this, &ShellModule::sendLog));
}

void ShellModule::startup(Shell& shell, const kernel::StartParameters& parameters, Object& scene,
                          kernel::IDownloadManager* downloadManager) {
    kernel::DebugUtils::addTimeLog("startup mvc framework", this);
    kernel::QualityAssuranceTest::checkEnvironment(parameters.environment);

    const auto startup = make<kernel::StartupVO>(shell, parameters, scene, downloadManager);
    mapProxy<StartupProxy>(*startup);
    mediate<ShellMediator>(shell);
    mapModuleStartup(*this);
    createModules(*startup);
}

void ShellModule::logError(const std::string& message, std::string stackTrace) {
    stackTrace += describeState();
    // Through the logger, like every other record, so that whoever watches the log sees the fatal one too; the logger
    // hands it on to `sendLog`.
    kernel::Logger::instance().log(kernel::LogLevelE::FATAL, this, message, std::move(stackTrace));
    everythingIsFine_ = false;
}

void ShellModule::sendLog(const kernel::LogVO& record) {
    if (everythingIsFine_) sendKernel(KernelNotifications::LOG, record);
}

}  // namespace shell

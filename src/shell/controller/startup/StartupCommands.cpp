/*
 * Carries the shell through its start by a chain of kernel notes and leaves its lasting commands
 * mapped. MODULES_PREPARED takes the start data from StartupProxy and sends it on as
 * SYSTEM_STARTUP, which opens PHASE_STARTUP; the shell's member of that phase then removes the
 * chain and the proxy.
 */
#include "shell/controller/startup/StartupCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/time/TimerVO.h"
#include "shell/controller/combat/CombatPhaseCommands.h"
#include "shell/model/StartupProxy.h"

namespace shell {
namespace {

using kernel::KernelNotifications;

constexpr auto FALLBACK_LOCALE = "en_US";
constexpr auto ENGLISH = "en";

// Tries the exact locale first, then the language. With de_DE, pt_BR and pt_PT available, "de_DE"
// gives de_DE, en_US; "pt" has no exact match and gives pt_PT, en_US, as the later match
// overwrites the earlier; "fr_FR" gives en_US alone.
std::vector<std::string> localeChainFor(const std::string& userLocale, const std::vector<std::string>& available) {
    const std::string language = text::split(userLocale, "_").front();
    // Tested before the exact match, so "en_GB" becomes en_US even where en_GB is available.
    if (userLocale.empty() || language == ENGLISH) return {FALLBACK_LOCALE};
    if (lists::contains(available, userLocale)) return {userLocale, FALLBACK_LOCALE};

    std::string byLanguage;
    for (const std::string& locale : available) {
        if (text::split(locale, "_").front() == language) byLanguage = locale;
    }
    if (byLanguage.empty()) return {FALLBACK_LOCALE};
    return {byLanguage, FALLBACK_LOCALE};
}

}  // namespace

void mapModuleStartup(const mvc::Actor& module) {
    module.mapKernel<ModulesPreparedCommand>(KernelNotifications::MODULES_PREPARED);
    module.mapKernel<StartupCommand>(KernelNotifications::SYSTEM_STARTUP);
    module.mapKernel<StartupPhaseCommand>(KernelNotifications::PHASE_STARTUP);
}

void ModulesPreparedCommand::execute() {
    sendKernel(KernelNotifications::SYSTEM_STARTUP, &proxy<StartupProxy>().startup());
}

kernel::NoteVO StartupCommand::createExecutionNote(kernel::StartupVO* startup) {
    return kernel::NoteVO::kernel(KernelNotifications::PHASE_STARTUP, startup);
}

void StartupDoneCommand::executeAfterDispose() {
    sendKernel(KernelNotifications::SYSTEM_STARTUP_DONE);
}

bool StartupPhaseCommand::executePhase(kernel::StartupVO* startup) {
    if (startup) run<SetAppLanguageCommand>(startup->userLocale);

    mapKernel<SetAppLanguageCommand>(KernelNotifications::SET_APP_LANGUAGE);
    mapKernel<AutoLogoutCommand>(KernelNotifications::AUTO_LOGOUT);
    // Nothing is torn down here: the command serves to map the first INIT_COMBAT pair.
    run<GeneralTearDownPhaseCommand>();

    // The other modules still receive this delivery; a second start reaches nothing of the shell.
    unmapKernel(KernelNotifications::MODULES_PREPARED);
    unmapKernel(KernelNotifications::SYSTEM_STARTUP);
    unmapKernel(KernelNotifications::PHASE_STARTUP);
    // ModulesPreparedCommand reads this proxy, so its mapping has to go no later than the proxy
    // does.
    unmapProxy<StartupProxy>();
    return true;
}

void SetAppLanguageCommand::execute(const std::string& userLocale) {
    kernel::ResourceManager& resources = kernel::ResourceManager::getInstance();
    const std::vector<std::string> chain = localeChainFor(userLocale, resources.locales());
    if (chain != resources.localeChain()) resources.setLocaleChain(chain);
}

void AutoLogoutCommand::execute(const kernel::AutoLogOutVO&) {
    kernel::TimerVO::disposeAll();
}

}  // namespace shell

/*
 * Carries the GUI from its first mappings to the end of the splash. StartupPhaseCommand shows the
 * splash, registers two proxies, runs the affiliate's own step, maps the GUI's command table and
 * then asks the splash for an answer. That answer, SPLASH_COMPLETE, starts
 * StartupDonePhaseCommand, which closes the phase member and removes the one-time mappings.
 * Throughout, a message is sent after its command has been mapped, and ValueProxy's splashActive
 * tells the rest of the GUI whether the splash still stands.
 */
#include "gui/controller/startup/StartupCommands.h"

#include "gui/GUINotifications.h"
#include "gui/components/download/DownloadScreen.h"
#include "gui/components/splash/SplashScreen.h"
#include "gui/controller/GUICommandTable.h"
#include "gui/model/LoaderProxy.h"
#include "gui/model/ShopStartupProxy.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/download/DownloadMediator.h"
#include "gui/view/network/NetStatusPopupMediator.h"
#include "gui/view/shop/ShopScreenMediator.h"
#include "gui/view/splash/SplashScreenMediator.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/startup/SplashBar.h"
#include "platform/mvc/CommandTable.h"
#include "platform/runtime/EventLoop.h"

namespace gui {
namespace {

using kernel::KernelNotifications;
using kernel::SplashBar;
using mvc::localRow;

/// The splash answers this long after the member's mappings.
constexpr double SPLASH_COMPLETE_DELAY_MS = 1;

/// What the web affiliates have to do at the start.
class LogOutWebCommand final : public mvc::Command<> {
public:
    /// In a browser the player just closes the page.
    void execute() override {}
};

// Kept as a table so that the same rows can be mapped at the start and unmapped together when the
// phase is done. The message that the startup object names picks the mobile or the web step.
const mvc::CommandTable AFFILIATE_COMMANDS{
    localRow<StartupMobileCommand>(KernelNotifications::AFFILIATE_STARTUP_ANDROID),
    localRow<StartupMobileCommand>(KernelNotifications::AFFILIATE_STARTUP_IOS),
    localRow<StartupWebCommand>(KernelNotifications::AFFILIATE_STARTUP_KAVRO),
    localRow<StartupWebCommand>(KernelNotifications::AFFILIATE_STARTUP_GOOGLE),
    localRow<StartupWebCommand>(KernelNotifications::AFFILIATE_STARTUP_FACEBOOK),
};

}  // namespace

void ModulePreparedCommand::execute() {
    // Removed before the kernel is told, so the modules are reported as prepared once.
    unmap(GUINotifications::MODULE_PREPARED);
    sendKernel(KernelNotifications::MODULES_PREPARED);
}

bool StartupPhaseCommand::executePhase(kernel::StartupVO* startup) {
    // Answered by ShowSplashScreenCommand, which mapModuleCommands has mapped beforehand.
    sendKernel(KernelNotifications::SHOW_SPLASH, {.current = SplashBar::INIT_AMOUNT, .max = SplashBar::TOTAL_AMOUNT});

    mapProxy<LoaderProxy>();
    mapProxy<ShopStartupProxy>();

    AFFILIATE_COMMANDS.map(*this);
    // Without a startup object neither affiliate step runs, so LOG_OUT and the shop messages get
    // no command from here.
    if (startup) send(startup->affiliateMessage(), startup);
    map<StartupDonePhaseCommand>(GUINotifications::SPLASH_COMPLETE);
    mapCommandTable(*this);
    // The request goes out from a later turn of the event loop, when this method has returned and
    // its member is already waiting.
    runtime::setTimeout(bind(this, &StartupPhaseCommand::requestSplashComplete), SPLASH_COMPLETE_DELAY_MS);
    return false;
}

void StartupPhaseCommand::requestSplashComplete() {
    send(GUINotifications::REQUEST_SPLASH_COMPLETE);
}

bool StartupDonePhaseCommand::executePhase() {
    unmapKernel(KernelNotifications::PHASE_STARTUP);
    unmap(GUINotifications::SPLASH_COMPLETE);
    // The affiliate step has run by now. What it mapped itself, such as LOG_OUT, stays mapped.
    AFFILIATE_COMMANDS.unmap(*this);
    return true;
}

void StartupMobileCommand::execute(kernel::StartupVO* startup) {
    // The download screen is optional, while the mappings below are made in either case.
    if (startup && startup->downloadManager) {
        const auto downloads = make<DownloadScreen>(*startup->downloadManager);
        send(GUINotifications::ADD_LOADER_SCREEN, downloads);
        mediate<DownloadMediator>(*downloads);
    }
    mapKernel<LogOutMobileCommand>(KernelNotifications::LOG_OUT);
    // Only the mobile builds sell anything: elsewhere the shop messages open nothing.
    map<ShowShopScreenCommand>(GUINotifications::SHOW_SHOP_SCREEN);
    map<HideShopScreenCommand>(GUINotifications::HIDE_SHOP_SCREEN);
}

void StartupWebCommand::execute(kernel::StartupVO*) {
    mapKernel<LogOutWebCommand>(KernelNotifications::LOG_OUT);
}

void ShowSplashScreenCommand::execute(const kernel::SplashProgress& progress) {
    // From here until SplashRemovedCommand runs, ValueProxy leaves a tapped notification unrouted.
    proxy<ValueProxy>().splashActive = true;
    const auto splash = make<SplashScreen>();
    splash->setMax(progress.max);
    splash->setCurrent(progress.current);
    send(GUINotifications::ADD_LOADER_SCREEN, splash);
    mediate<SplashScreenMediator>(*splash);
    send(GUINotifications::SPLASH_ADDED);
}

void SplashRemovedCommand::execute() {
    ValueProxy& values = proxy<ValueProxy>();
    // Has to be cleared before the replay: handleAction returns at once while the flag is set, and
    // the pending notification would stay where it is.
    values.splashActive = false;
    values.replayPendingAction();
}

void SystemStartupDoneCommand::execute() {
    kernel::DebugUtils::addTimeLog("show home screen", this);
    unmapKernel(KernelNotifications::SYSTEM_STARTUP_DONE);
}

void LogOutMobileCommand::execute() {
    runtime::requestExit();
}

void mapModuleCommands(const mvc::Actor& module) {
    module.map<ModulePreparedCommand>(GUINotifications::MODULE_PREPARED);
    module.mapKernel<StartupPhaseCommand>(KernelNotifications::PHASE_STARTUP);
    module.mapKernel<ShowSplashScreenCommand>(KernelNotifications::SHOW_SPLASH);
    module.mapKernel<ShowNetStatusPopupCommand>(KernelNotifications::SHOW_NET_STATUS_POPUP);
}

void mapStartupCommands(const mvc::Actor& module) {
    module.mapKernel<SystemStartupDoneCommand>(KernelNotifications::SYSTEM_STARTUP_DONE);
    module.map<SplashRemovedCommand>(GUINotifications::SPLASH_REMOVED);
}

}  // namespace gui

/*
 * Runs the start as a chain of callbacks, from the laid-out splash to the running modules. Two
 * events open it, the display being ready and the texts being loaded, and the later of them begins
 * the work. Then the version check, the search for the player and the sign-in each call the next
 * stage when they succeed, while their failures stay with the helper objects. The helpers share
 * one progress and one set of dialogs. The display is held weakly, so it is looked up again before
 * each use.
 */
#include "shell/startup/StartupSequence.h"

#include "kernel/analysis/AnalysisHook.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/analysis/hooks.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Logger.h"
#include "kernel/startup/SplashBar.h"
#include "kernel/startup/Versions.h"
#include "kernel/trellisk.h"
#include "kernel/utils/LocalDevice.h"
#include "kernel/utils/Net.h"
#include "mobile/CombatCache.h"
#include "mobile/DynamicConfigProvider.h"
#include "mobile/downloading/DownloadManager.h"
#include "mobile/network/NetTransmitter.h"
#include "platform/native/Analytics.h"
#include "platform/native/Dialogs.h"
#include "platform/native/system.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Window.h"
#include "shell/Shell.h"
#include "shell/startup/PlayerIdentity.h"
#include "shell/startup/SignInRequest.h"
#include "shell/startup/StartupDialogs.h"
#include "shell/startup/StartupDisplay.h"
#include "shell/startup/StartupPlatform.h"
#include "shell/startup/StartupProgress.h"
#include "shell/startup/StartupStep.h"
#include "shell/startup/VersionCheck.h"

namespace shell {
namespace {

using kernel::Dudiz;
using mobile::DynamicConfigProvider;

/// The name under which the start's own warnings have always been logged.
constexpr auto LOG_SOURCE = "GameServicesInit";
/// Raised by the modules once they are all up.
constexpr auto CLIENT_CONSTRUCTED = "client_constructed";
/// How long the sign-in view stays over the interface's splash.
constexpr double STEP_DOWN_DELAY_MS = 1000;

// The first preferred language with its first dash turned into an underscore: "pt-BR" gives
// "pt_BR". Without preferred languages the locale is empty.
std::string deviceLocale() {
    const auto& languages = runtime::device().preferredLanguages;
    if (languages.empty()) return {};
    std::string locale = languages.front();
    if (const auto dash = locale.find('-'); dash != std::string::npos) locale[dash] = '_';
    return locale;
}

std::string memoryReport() {
    const runtime::MemoryFigures figures = runtime::memoryFigures();
    return fmt::format("Free memory: {}\nTotal memory: {}\nPrivate memory: {}\n", figures.freeMemory,
                       figures.totalMemory, figures.privateMemory);
}

}  // namespace

StartupSequence::StartupSequence(Shell& shell, StartupDisplay& display, StartupPlatform& platform, std::string appId,
                                 std::string affiliate)
    : shell_(shell), display_(display), platform_(platform), affiliate_(std::move(affiliate)) {
    // The time log is started before the first line is added to it.
    kernel::DebugUtils::startTimeLog("startup");
    log("setup " + appId);
    kernel::Versions::APP = runtime::device().applicationVersion;
    // The last dotted part of the application's id names the environment: "com.example.test" gives
    // "test".
    environment_ = text::split(appId, ".").back();
    runtime::window().keepAwake();

    // The progress and the dialogs come first, because the version check and the sign-in are built
    // on them.
    progress_ = make<StartupProgress>(display);
    dialogs_ = make<StartupDialogs>();
    versionCheck_ = make<VersionCheck>(*progress_, *dialogs_, platform, appId, affiliate_);
    identity_ = make<PlayerIdentity>(platform, affiliate_);
    signIn_ = make<SignInRequest>(shell, *progress_, *dialogs_, platform, affiliate_);
    display.onReady.add(bind(this, &StartupSequence::displayReady));
    display.onGone.add(bind(this, &StartupSequence::dispose));
}

// Also runs when the display goes, through onGone. It closes an open alert and takes off the
// handlers for low memory and for the constructed client, which hang on objects that outlive the
// start.
void StartupSequence::dispose() {
    dialogs_->dismiss();
    native::services().memoryWarnings->onLowMemory.remove(bind(this, &StartupSequence::lowMemory));
    runtime::namedEvent(CLIENT_CONSTRUCTED).remove(bind(this, &StartupSequence::clientConstructed));
}

void StartupSequence::themeLoaded() {
    progress_->showPercentage();
}

void StartupSequence::textsLoaded() {
    // Remembered because the display may not be ready yet; displayReady() then finds the flag and
    // begins.
    textsLoaded_ = true;
    progress_->localizePercentage();
    const StartupDisplay* display = display_;
    if (display && display->isReady()) begin();
}

void StartupSequence::displayReady() {
    // The log's history has always named this loader after the platform's part ("AndroidInit").
    kernel::Logger::addLoader(platform_->className());
    reportStep(StartupStep::SplashShown, "game init ui");
    if (textsLoaded_) begin();
}

void StartupSequence::begin() {
    // Sets the flag and reads its old value in one step, so a second call returns before anything
    // is set up twice.
    if (std::exchange(begun_, true)) return;
    progress_->add(kernel::SplashBar::INIT_SETUP_AMOUNT);
    // The theme may already have shown the percentage; in that case this only draws again and adds
    // no unit.
    progress_->showPercentage();
    startDeviceServices();
    startNetworkMonitor();
    // Calls back only for a proper version, so nothing after this point runs for one that needs an
    // update.
    versionCheck_->run(bind(this, &StartupSequence::findThePlayer));
}

void StartupSequence::startDeviceServices() {
    reportStep(StartupStep::DeviceServices, "init application");
    native::Services& services = native::services();
    services.deviceInfo->init(DynamicConfigProvider::getInstance().appId());
    kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *make<mobile::CombatCache>());
    // Without memory warnings the start goes on and leaves a warning in the log.
    if (services.memoryWarnings->isSupported()) {
        services.memoryWarnings->onLowMemory.add(bind(this, &StartupSequence::lowMemory));
    } else {
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, platform_.get(), "Memory supported not supported!");
    }
    // Has to come before the version check, whose failure or update offer may be the first dialog.
    if (services.dialogs->isSupported()) services.dialogs->init(DynamicConfigProvider::getInstance().appId());
    platform_->initServices();
}

void StartupSequence::startNetworkMonitor() {
    // Hidden until the player is signed in: before that, there is nobody to tell of the network's state.
    const auto transmitter = make<mobile::NetTransmitter>();
    kernel::Net::setTransmitterInstance(trellisk::ACCESS, transmitter);
    transmitter->initialize(*shell_);
    transmitter->setHidden(true);
}

void StartupSequence::findThePlayer() {
    identity_->find(bind(this, &StartupSequence::signIn));
}

void StartupSequence::signIn(const Identity& identity) {
    signIn_->send(identity, bind(this, &StartupSequence::signedIn));
}

void StartupSequence::signedIn() {
    // Listens before the shell gets its start parameters, so an event raised during the handover
    // is not missed.
    runtime::namedEvent(CLIENT_CONSTRUCTED).add(bind(this, &StartupSequence::clientConstructed));
    // The download manager is in place before the parameters are set, so whatever they set going
    // finds it there.
    shell_->downloadManager = make<mobile::DownloadManager>(affiliate_);
    shell_->setStartParameter({.affiliate = affiliate_,
                               .apiUrl = DynamicConfigProvider::getInstance().getString("apiUrl"),
                               .environment = environment_,
                               .locale = deviceLocale()});
}

void StartupSequence::clientConstructed() {
    log("client constructed");
    // Taken off at the first event, so the step is reported once and one timeout is set.
    runtime::namedEvent(CLIENT_CONSTRUCTED).remove(bind(this, &StartupSequence::clientConstructed));
    reportStep(StartupStep::ClientConstructed, "client constructed");
    runtime::setTimeout(bind(this, &StartupSequence::stepDown), STEP_DOWN_DELAY_MS);
}

void StartupSequence::stepDown() {
    // The display may have gone during the delay; then there is nothing left to step down.
    if (StartupDisplay* display = display_) display->stepDown();
}

void StartupSequence::installAnalytics(const std::string& appId) {
    native::Analytics& service = *native::services().analytics;
    // The order matters: init() is called only with an id and on a device that supports the
    // service. An empty id, a missing service and a failed init() all lead to the hook that drops
    // everything.
    const bool usable = !appId.empty() && service.isSupported() && service.init(appId);
    if (!usable) {
        // Only a missing service is worth a warning here; an empty id passes silently.
        if (!appId.empty() && !service.isSupported()) {
            kernel::Logger::instance().log(kernel::LogLevelE::WARNING, LOG_SOURCE, "Firebase not supported!");
        }
        // Installed before the report, because reportStep() sends through the current hook.
        Dudiz::screwHook(trellisk::ACCESS, *make<kernel::Stump>());
        return reportStep(StartupStep::Analytics, "go on without firebase");
    }
    Dudiz::screwHook(trellisk::ACCESS, *make<kernel::AnalysisHook>());
    reportStep(StartupStep::Analytics, "inited firebase");
}

void StartupSequence::lowMemory() {
    // The figures are taken on both sides of the release, so the log shows how much it gave back.
    std::string report = "Low memory:\n" + memoryReport();
    runtime::releaseFreeMemory();
    report += "after purge:\n" + memoryReport();
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, LOG_SOURCE, report);
}

void StartupSequence::log(const std::string& line) const {
    kernel::DebugUtils::addTimeLog(line, affiliate_);
}

}  // namespace shell

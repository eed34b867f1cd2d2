/*
 * Loads the version file, compares the affiliate's line with the running version, and either calls
 * back or offers the update. A failed load offers a retry that starts again at the request. The
 * comparison is a static function without state, so it can be used apart from the loading.
 */
#include "shell/startup/VersionCheck.h"

#include "kernel/startup/Versions.h"
#include "mobile/DynamicConfigProvider.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Load.h"
#include "shell/startup/StartupDialogs.h"
#include "shell/startup/StartupPlatform.h"
#include "shell/startup/StartupProgress.h"
#include "shell/startup/StartupStep.h"

namespace shell {
namespace {

constexpr auto VERSION_FILE = "latest/appVersion.txt";
constexpr int OPTION_UPDATE = 0;
constexpr int OPTION_END = 1;

std::vector<std::string> versionParts(const std::string& version) {
    return text::split(version, ".");
}

/// The text of the first line for the affiliate, after its "=" and up to a second one.
std::optional<std::string> requiredVersion(const std::string& versionFile, const std::string& affiliate) {
    for (const std::string& line : text::split(versionFile, "\n")) {
        // A line without "=" gives a single field and is passed over.
        const std::vector<std::string> fields = text::split(line, "=");
        if (fields.size() > 1 && fields[0] == affiliate) return fields[1];
    }
    return std::nullopt;
}

}  // namespace

VersionCheck::VersionCheck(StartupProgress& progress, StartupDialogs& dialogs, StartupPlatform& platform,
                           std::string appId, std::string affiliate)
    : progress_(progress),
      dialogs_(dialogs),
      platform_(platform),
      appId_(std::move(appId)),
      affiliate_(std::move(affiliate)) {}

void VersionCheck::run(const Callback<>& onProper) {
    // The sequence that asks owns this check, so the check must not keep the sequence alive in turn.
    onProper_ = onProper.weak();
    request();
}

void VersionCheck::request() {
    reportStep(StartupStep::VersionCheck, "check version");
    // The address is built anew for each try, with a query that keeps an old copy of the file from
    // answering.
    const std::string url =
        mobile::DynamicConfigProvider::getInstance().contentUrl(VERSION_FILE) + mobile::cacheDefeatingQuery();
    const auto load = make<runtime::Load>(runtime::HttpRequest{.url = url});
    progress_->follow(*load);
    load->onComplete = bind(this, &VersionCheck::loaded);
    load->onFail = bind(this, &VersionCheck::failed);
    load->start();
}

void VersionCheck::loaded(runtime::Load& load) {
    // Brings the byte shares back to a whole unit before the next stage adds its own.
    progress_->round();
    const std::string versionFile(load.content().begin(), load.content().end());
    if (!isUpdateNeeded(versionFile, affiliate_, kernel::Versions::APP)) {
        reportStep(StartupStep::VersionChecked, "version checked - proper");
        return onProper_();
    }
    reportStep(StartupStep::VersionChecked, "version checked - update needed", true);
    dialogs_->offerUpdate(bind(this, &VersionCheck::updateOfferClosed));
    // The start ends here, so a bar that no longer moves is taken away.
    progress_->hide();
}

bool VersionCheck::isUpdateNeeded(const std::string& versionFile, const std::string& affiliate,
                                  const std::string& appVersion) {
    const std::optional<std::string> required = requiredVersion(versionFile, affiliate);
    // No line for the affiliate counts as too old, so an empty file also stops the start.
    if (!required) return true;
    const std::vector<std::string> have = versionParts(appVersion);
    const std::vector<std::string> need = versionParts(*required);
    // The number of parts must match: "1.2" against a required "1.2.0" needs an update.
    if (have.size() != need.size()) return true;
    for (std::size_t part = 0; part < have.size(); ++part) {
        const int ours = numbers::intFromText(have[part]);
        const int theirs = numbers::intFromText(need[part]);
        // The first differing part decides, compared as a number: 1.10.0 against a required 1.9.5
        // is proper, since 10 is more than 9 and the last part is not reached.
        if (ours != theirs) return ours < theirs;
    }
    return false;
}

void VersionCheck::failed(runtime::Load&) {
    // The retry goes through request(), so it reports the step again and follows a new load.
    dialogs_->showNetworkFailure("versionCheckFailed", bind(this, &VersionCheck::request));
}

void VersionCheck::updateOfferClosed(int option) {
    // The numbers follow the order of the options in the dialog; any other number does nothing.
    if (option == OPTION_UPDATE) runtime::device().openUrl(platform_->marketUrl(appId_));
    if (option == OPTION_END) runtime::requestExit();
}

}  // namespace shell

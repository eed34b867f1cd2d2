/*
 * Draws the splash and drives the start from it: device services, version check, sign-in, then the
 * handover to the shell. Calls that come before the view is initialized are kept as flags and
 * carried out by initialize(). Each stage starts the next from a callback; a failed load waits for
 * the player to retry, while a failed game service falls back to the device's identifier. Both
 * loads share one progress amount and one byte counter, and all alerts share one member, so the
 * stages must run one after another.
 */
#include "shell/view/GameServicesInit.h"

#include "assets/Asset.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/splash/SplashParts.h"
#include "kernel/analysis/AnalysisHook.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/analysis/hooks.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Logger.h"
#include "kernel/sound/SimplePackedSound.h"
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
#include "platform/native/GameServices.h"
#include "platform/native/system.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Window.h"
#include "shell/Shell.h"

namespace shell {
namespace {

using kernel::Dudiz;
using kernel::SplashBar;
using mobile::DynamicConfigProvider;

constexpr auto STORE = "quorbits";
// Set in the store when the game service fails, and read at the next sign-in, which then goes
// straight to the device's identifier.
constexpr auto GAME_SERVICES_DISABLED = "gameServicesDisabled";
constexpr auto LOADING_MUSIC = "sounds/ambient_app_loading.mp3";
constexpr auto VERSION_FILE = "latest/appVersion.txt";
constexpr auto CLIENT_CONSTRUCTED = "client_constructed";
// The view stays this long after the client is constructed, and is then removed.
constexpr double REMOVAL_DELAY_MS = 1000;
constexpr int SIGNED_IN_STATUS = 200;

/// "Title<br>line<br>line" as a title and its message.
std::pair<std::string, std::string> splitDialogText(const std::string& text) {
    // "Update<br>A new version is out" gives the title "Update" and the rest as the message; each
    // further "<br>" becomes a line break.
    std::vector<std::string> parts = text::split(text, "<br>");
    const std::string title = parts.front();
    parts.erase(parts.begin());
    return {title, text::join(parts, "\n")};
}

std::vector<std::string> versionParts(const std::string& version) {
    return text::split(version, ".");
}

/// The text of the first line for the affiliate, after its "=" and up to a second one.
std::optional<std::string> requiredVersion(const std::string& versionFile, const std::string& affiliate) {
    for (const std::string& line : text::split(versionFile, "\n")) {
        // The name must match the affiliate exactly, and a line without "=" is passed over.
        const std::vector<std::string> fields = text::split(line, "=");
        if (fields.size() > 1 && fields[0] == affiliate) return fields[1];
    }
    return std::nullopt;
}

/// What makes a completed sign-in reply no sign-in, if anything. The later calls reach the player only through the
/// cookie that this reply sets, so a reply without one, or with another status than the sign-in's, signs nobody in.
std::optional<std::string> signInFault(const runtime::Load& reply) {
    // Other success codes are refused too: a 204 gives "HTTP status 204 where 200 was expected".
    if (reply.status() != SIGNED_IN_STATUS) {
        return fmt::format("HTTP status {} where {} was expected", reply.status(), SIGNED_IN_STATUS);
    }
    if (reply.cookiesSet().empty()) return "the reply set no cookie";
    return std::nullopt;
}

std::string deviceLocale() {
    const auto& languages = runtime::device().preferredLanguages;
    if (languages.empty()) return {};
    std::string locale = languages.front();
    // The locale is written with an underscore: "de-AT" becomes "de_AT". Only the first dash is
    // changed.
    if (const auto dash = locale.find('-'); dash != std::string::npos) locale[dash] = '_';
    return locale;
}

std::string textLanguage() {
    const auto& chain = kernel::ResourceManager::getInstance().localeChain();
    // The language alone, from the first locale of the resources: "fr_CA" gives "fr". English
    // stands in when the chain is empty.
    return chain.empty() ? std::string("en") : text::split(chain.front(), "_").front();
}

std::string memoryReport() {
    const runtime::MemoryFigures figures = runtime::memoryFigures();
    return fmt::format("Free memory: {}\nTotal memory: {}\nPrivate memory: {}\n", figures.freeMemory,
                       figures.totalMemory, figures.privateMemory);
}

}  // namespace

GameServicesInit::GameServicesInit(std::string appId, std::string affiliate)
    : appId_(std::move(appId)), affiliate_(std::move(affiliate)) {
    store_ = runtime::KeyValueStore::open(STORE);
    sound_ = make<kernel::SimplePackedSound>("ambient", LOADING_MUSIC);
    // The time log has to be started before log() adds its first line.
    kernel::DebugUtils::startTimeLog("startup");
    log("setup " + appId_);
    kernel::Versions::APP = runtime::device().applicationVersion;
    // Takes what follows the last dot of the id: "com.example.beta" gives "beta". It is handed to
    // the shell with the start parameters.
    environment_ = text::split(appId_, ".").back();
    setLayout(gui::AnchorLayout{});
    setLayoutData(gui::fill());
    runtime::window().keepAwake();
}

// The view's own sound, alert and event handler are let go before the base class takes the layout
// apart. The event is looked up by name and outlives the view, so its handler must come off here.
void GameServicesInit::dispose() {
    if (sound_) sound_->stop();
    if (alert_) native::services().dialogs->dismiss(*alert_);
    runtime::namedEvent(CLIENT_CONSTRUCTED).remove(bind(this, &GameServicesInit::clientConstructed));
    gui::LayoutGroupLocaled::dispose();
}

void GameServicesInit::initialize() {
    gui::LayoutGroupLocaled::initialize();
    kernel::Logger::addLoader(className());
    analytics(5, "game init ui");

    // The bar and the label must exist before the kept calls below, which draw on them.
    const gui::SplashParts parts = gui::SplashParts::addTo(*this);
    bar_ = parts.bar;
    label_ = parts.label;
    // The label shows once the theme can draw it.
    label_->setVisible(false);
    bar_->setMax(SplashBar::TOTAL_AMOUNT);

    // Carries out what was asked for too early. The label comes first, so setup() finds it shown
    // and does not count its units again.
    if (labelState_) addLabel();
    if (setupState_) setup();
}

void GameServicesInit::addLabel() {
    // Before initialization there is no label to show, so the wish is only remembered.
    if (!isInitialized()) {
        labelState_ = true;
        return;
    }
    if (!labelShown_) createLabel();
    updateLabel();
}

void GameServicesInit::createLabel() {
    // Callers check labelShown_ first, so these units enter the bar once, whether the theme or
    // setup() shows the label.
    addToBar(SplashBar::INIT_INITIAL_AMOUNT);
    labelShown_ = true;
    label_->setVisible(true);
}

void GameServicesInit::setup() {
    // Set even when the rest has to wait, so that a label drawn in the meantime already uses the
    // localized percentage.
    localesAdded_ = true;
    if (!isInitialized()) {
        setupState_ = true;
        return;
    }
    addToBar(SplashBar::INIT_SETUP_AMOUNT);
    if (!labelShown_) createLabel();
    updateLabel();

    // The device's services are set up first, because the version request at the end may need a
    // dialog for its failure.
    initANEs();
    const auto transmitter = make<mobile::NetTransmitter>();
    kernel::Net::setTransmitterInstance(trellisk::ACCESS, transmitter);
    if (Shell* root = shell()) transmitter->initialize(*root);
    // The transmitter stays hidden until signedIn() has accepted the server's reply.
    transmitter->setHidden(true);
    requestVersion();
}

void GameServicesInit::initANEs() {
    analytics(8, "init application");
    native::Services& services = native::services();
    services.deviceInfo->init(DynamicConfigProvider::getInstance().appId());
    kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *make<mobile::CombatCache>());
    // A device without memory warnings is no obstacle; the start logs it and goes on.
    if (services.memoryWarnings->isSupported()) {
        services.memoryWarnings->onLowMemory.add(bind(this, &GameServicesInit::lowMemory));
    } else {
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this, "Memory supported not supported!");
    }
    if (services.dialogs->isSupported()) services.dialogs->init(DynamicConfigProvider::getInstance().appId());
}

// The progress bar and its label.

void GameServicesInit::addToBar(double amount) {
    // The amount is kept here and not read back from the bar, so it goes on counting even where
    // there is no bar.
    current_ += amount;
    if (bar_) bar_->setCurrent(current_);
}

void GameServicesInit::roundBar() {
    current_ = numbers::round(current_);
    // Adding 0 changes nothing in the amount, but brings the rounded value to the bar.
    addToBar(0);
    updateLabel();
}

void GameServicesInit::updateLabel() {
    if (!labelShown_) return;
    // A quarter of TOTAL_AMOUNT reads as 25. Until the texts are loaded, a plain "25%" is written,
    // since there is no localized pattern yet.
    const double percent = numbers::round(current_ / SplashBar::TOTAL_AMOUNT * 100);
    label_->setText(localesAdded_ ? kernel::localized("generic", "percent", {percent})
                                  : numbers::toText(percent) + "%");
}

void GameServicesInit::followProgress(runtime::Load& load) {
    // The counter serves every load in turn, so it starts at 0 again for each, retries included.
    lastBytes_ = 0;
    load.onProgress = bind(this, [this](runtime::Load& loading) {
        const auto total = static_cast<double>(loading.bytesTotal());
        const auto loaded = static_cast<double>(loading.bytesLoaded());
        // Each event adds its new bytes as a share of the total: 250 and then 600 of 1000 add 0.25
        // and 0.35, and a finished load has added one unit. The check keeps an unknown total from
        // dividing by 0.
        if (total > 0) addToBar((loaded - lastBytes_) / total);
        lastBytes_ = loaded;
        updateLabel();
    });
}

// The version check.

void GameServicesInit::requestVersion() {
    analytics(9, "check version");
    // Made again for each try, so that a retry is not answered from a cache.
    const std::string url =
        DynamicConfigProvider::getInstance().contentUrl(VERSION_FILE) + mobile::cacheDefeatingQuery();
    const auto load = make<runtime::Load>(runtime::HttpRequest{.url = url});
    followProgress(*load);
    load->onComplete = bind(this, &GameServicesInit::versionLoaded);
    load->onFail = bind(this, &GameServicesInit::versionFailed);
    load->start();
}

void GameServicesInit::versionLoaded(runtime::Load& load) {
    // Settles the bar on a whole unit, whatever fractions the progress events have left.
    roundBar();
    const std::string versionFile(load.content().begin(), load.content().end());
    if (!isUpdateNeeded(versionFile, affiliate_, kernel::Versions::APP)) {
        analytics(10, "version checked - proper");
        return signIn();
    }
    // The start goes no further on this branch: signIn() is not called, and the bar and label are
    // hidden behind the dialog.
    analytics(10, "version checked - update needed", true);
    showUpdateDialog();
    if (bar_) bar_->setVisible(false);
    if (label_) label_->setVisible(false);
}

bool GameServicesInit::isUpdateNeeded(const std::string& versionFile, const std::string& affiliate,
                                      const std::string& appVersion) {
    const std::optional<std::string> required = requiredVersion(versionFile, affiliate);
    // An affiliate that the file does not name is held back, as is every affiliate when the file
    // is empty.
    if (!required) return true;
    const std::vector<std::string> have = versionParts(appVersion);
    const std::vector<std::string> need = versionParts(*required);
    // Versions of different length are not compared: "2.0" against "2.0.1" needs an update, and so
    // does "2.0.1" against "2.0".
    if (have.size() != need.size()) return true;
    for (std::size_t part = 0; part < have.size(); ++part) {
        const int ours = numbers::intFromText(have[part]);
        const int theirs = numbers::intFromText(need[part]);
        // Parts are compared as numbers from the left, and the first difference settles it: 3.10.2
        // passes a required 3.9.8, because 10 is more than 9. Equal versions run through the loop
        // and need no update.
        if (ours != theirs) return ours < theirs;
    }
    return false;
}

void GameServicesInit::versionFailed(runtime::Load&) {
    // The retry is the whole request again, so a failure can be followed by any number of further
    // tries.
    showNetworkDialog("versionCheckFailed", bind(this, &GameServicesInit::requestVersion));
}

void GameServicesInit::showUpdateDialog() {
    const auto [title, message] = splitDialogText(kernel::localized("startup", "updateRequired"));
    native::Dialogs& dialogs = *native::services().dialogs;
    // Without dialogs the text goes to the trace, and with no option to choose the start rests
    // here.
    if (!dialogs.isSupported()) return runtime::trace(title + "\n" + message);

    alert_ = make<native::Alert>();
    alert_->title = title;
    alert_->message = message;
    alert_->options = {{kernel::localized("startup", "buttonLabelUpdate"), native::Alert::OptionStyle::Positive},
                       {kernel::localized("startup", "buttonLabelNope"), native::Alert::OptionStyle::Negative}};
    alert_->onClosed.add(bind(this, &GameServicesInit::updateDialogClosed));
    dialogs.show(*alert_);
}

void GameServicesInit::updateDialogClosed(int option) {
    alert_ = nullptr;
    // The option is the position in the alert's list: 0 opens the store's page, 1 ends the
    // application.
    if (option == 0) runtime::device().openUrl(getMarketUrl(appId_));
    if (option == 1) runtime::requestExit();
}

bool GameServicesInit::showNetworkDialog(const std::string& key, const Callback<>& retry) {
    std::string text = kernel::localized("startup", key);
    // A message without a title gets the generic one, so that splitDialogText() does not take the
    // message itself for the title.
    if (text::split(text, "<br>").size() < 2) text = kernel::localized("generic", "netPopupTitle") + "<br>" + text;
    const auto [title, message] = splitDialogText(text);
    native::Dialogs& dialogs = *native::services().dialogs;
    if (!dialogs.isSupported()) {
        runtime::trace(title + "\n" + message);
        return false;
    }
    alert_ = make<native::Alert>();
    alert_->title = title;
    alert_->message = message;
    // Going on without the network is not possible, so the alert offers nothing but the retry.
    alert_->cancelable = false;
    alert_->options = {{kernel::localized("generic", "buttonLabelRetry"), native::Alert::OptionStyle::Positive}};
    alert_->onClosed.add(bind(this, [this, retry = retry.strong()] {
        // The member is freed before the retry, which may fail in turn and put a new alert there.
        alert_ = nullptr;
        retry();
    }));
    dialogs.show(*alert_);
    return true;
}

// Signing in.

void GameServicesInit::signIn() {
    analytics(11, "init game services");
    log("initialize GameServices");
    const bool disabled = store_->get(GAME_SERVICES_DISABLED).boolean(false);
    log(std::string("GameServices gameServicesDisabled: ") + (disabled ? "true" : "false"));
    // An earlier failure has been stored, so the game service is not even initialized this time.
    if (disabled) return tryDeviceAuthentication();

    native::GameServices& games = *native::services().gameServices;
    games.init(DynamicConfigProvider::getInstance().appId());
    // An empty service() means that the platform offers none; it is checked before asking whether
    // the service is supported.
    if (!games.isSupported() || service().empty() || !games.isServiceSupported(service())) {
        return gameServicesFailed();
    }
    // The handler is added before the call, so that an answer given during the call is heard as
    // well.
    games.onInitialised.add(bind(this, &GameServicesInit::gameServicesInitialised));
    games.initialiseService(service(), serviceId());
}

void GameServicesInit::gameServicesInitialised() {
    native::GameServices& games = *native::services().gameServices;
    // Taken off at once, so that a repeated event cannot start a second sign-in.
    games.onInitialised.remove(bind(this, &GameServicesInit::gameServicesInitialised));
    log("GameServices initialized");
    // A player who is still signed in skips the sign-in and its two handlers.
    if (games.isSignedIn()) return gameServicesSignedIn();

    log("GameServices not signed in");
    log("sign in to GameServices");
    games.onSignInSuccess.add(bind(this, &GameServicesInit::gameServicesSignedIn));
    games.onSignInFailure.add(bind(this, &GameServicesInit::gameServicesSignInFailed));
    if (!games.signIn()) {
        // A refused call counts as a failure straight away. The handlers come off first, so that
        // no late event can lead on to a second request.
        stopFollowingGameServices();
        gameServicesFailed();
    }
}

void GameServicesInit::stopFollowingGameServices() {
    native::GameServices& games = *native::services().gameServices;
    // Success and failure are awaited together, so either outcome removes both handlers.
    // gameServicesSignedIn() also comes here when it was called directly and neither was added.
    games.onSignInSuccess.remove(bind(this, &GameServicesInit::gameServicesSignedIn));
    games.onSignInFailure.remove(bind(this, &GameServicesInit::gameServicesSignInFailed));
}

void GameServicesInit::gameServicesSignInFailed(const std::string& message) {
    stopFollowingGameServices();
    log(message.empty() ? "Game Services sign in failed!" : "Game Services sign in failed: " + message);
    gameServicesFailed();
}

void GameServicesInit::gameServicesSignedIn() {
    log("get GameServices auth token");
    stopFollowingGameServices();
    native::GameServices& games = *native::services().gameServices;
    const std::optional<native::Player> player = games.player();
    // Being signed in is not enough, since the request needs the player's id. Without a player the
    // service is signed out and the device's identifier is used instead.
    if (!player) {
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this, "Could not get player from game services!");
        if (games.isSignedIn()) games.signOut();
        Dudiz::hook().commit(Dudiz::APP_START, {"signed in with device authentication", false});
        return gameServicesFailed();
    }
    analytics(12, "game services success");
    login_ = {.connected = true, .canConnect = games.isSupported(), .affiliate = affiliate_};
    Dudiz::hook().commit(Dudiz::APP_START, {"signed in to game services", false});
    games.registerApplication();
    native::services().analytics->setUserId(player->id);
    // Written out at once, so the next start tries the game service again.
    store_->set(GAME_SERVICES_DISABLED, false);
    store_->flush();
    Dudiz::hook().commit(Dudiz::GAME_SERVICES, {"true"});
    // The pointer leads to a local value, so it holds only during this call. sendSignInRequest()
    // builds the address from it before returning and keeps no pointer.
    sendSignInRequest(player->id, &*player);
}

// The common end of every failure of the game service: it stores the failure and goes on with the
// device's identifier, so the player still gets signed in.
void GameServicesInit::gameServicesFailed() {
    log("GameServices failed - trying device authentication");
    // An error while disposing the service is only logged; it must not keep the fallback below
    // from running.
    try {
        native::services().gameServices->dispose();
    } catch (const std::exception& error) {
        log(std::string("Error disposing game services: ") + error.what());
    }
    Dudiz::hook().commit(Dudiz::GAME_SERVICES, {"false"});
    // Stored before the fallback starts, so that later starts skip the service even if this one is
    // broken off.
    store_->set(GAME_SERVICES_DISABLED, true);
    store_->flush();
    tryDeviceAuthentication();
}

void GameServicesInit::tryDeviceAuthentication() {
    analytics(12, "init device authentication");
    native::Services& services = native::services();
    // The shell learns that no game service is connected, and whether one could be.
    login_ = {.connected = false, .canConnect = services.gameServices->isSupported(), .affiliate = affiliate_};
    if (services.deviceInfo->isSupported()) {
        const std::string identifier = services.deviceInfo->uniqueId();
        services.analytics->setUserId(identifier);
        return sendSignInRequest(identifier);
    }
    log("Application not supported - using emulator fallback!");
    assets::Asset::manager().setVerbose(true);
    // Without device information the home folder's name serves as the identifier: a folder "test"
    // gives "emulator_test".
    sendSignInRequest("emulator_" + runtime::device().homeFolderName);
}

void GameServicesInit::sendSignInRequest(const std::string& identifier, const native::Player* player) {
    analytics(13, "sign in with id");
    if (Shell* root = shell()) root->setLogin(login_);
    // Counted here and not in sendKeptRequest(), so that retries do not push the bar further.
    addToBar(SplashBar::INIT_SIGN_IN_AMOUNT);
    updateLabel();

    // Without a player the details stay empty, and signInAddress() then leaves their fields out.
    const PlayerDetails details =
        player ? PlayerDetails{getPlayerName(*player), player->iconUrl, player->imageUrl} : PlayerDetails{};
    // Kept as a member, because a retry sends this same request without asking for the player
    // again.
    signInRequest_ = runtime::HttpRequest{.url = signInAddress(identifier, details)};
    sendKeptRequest();
}

std::string GameServicesInit::signInAddress(const std::string& identifier, const PlayerDetails& player) {
    // Every value is encoded, so that none can change the request: the identifier is the player's only credential.
    std::string url = DynamicConfigProvider::getInstance().getString(
        "authUrl", {text::percentEncode(identifier), text::percentEncode(textLanguage())});
    // The pairs refer to the caller's strings without copying them, which is enough for the loop
    // below. Each field begins with "&", so the "authUrl" template must already have opened the
    // query.
    const std::pair<const char*, const std::string&> extras[] = {
        {"&name=", player.name}, {"&iconURL=", player.iconUrl}, {"&imageURL=", player.imageUrl}};
    for (const auto& [field, value] : extras) {
        // Only known details are sent: the name "A&B" without any pictures adds just
        // "&name=A%26B".
        if (!value.empty()) url += field + text::percentEncode(value);
    }
    return url + "&tO=" + std::to_string(runtime::utcOffset());
}

// Sends the first try and each retry alike, with a new load every time. The request must have been
// set by sendSignInRequest() before.
void GameServicesInit::sendKeptRequest() {
    analytics(14, "sign in request");
    log("sign in to " + loggableAddress(signInRequest_->url));
    const auto load = make<runtime::Load>(*signInRequest_);
    followProgress(*load);
    load->onComplete = bind(this, &GameServicesInit::signedIn);
    load->onFail = bind(this, &GameServicesInit::signInFailed);
    load->start();
}

std::string GameServicesInit::loggableAddress(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    return url.substr(0, hostEnd);
}

void GameServicesInit::signInFailed(runtime::Load& load) {
    // The failure's text may quote the full address, so that is replaced by the short one before
    // it reaches the log.
    signInFailedBecause(
        text::replaceAll(load.failure().text, signInRequest_->url, loggableAddress(signInRequest_->url)));
}

void GameServicesInit::signInFailedBecause(const std::string& reason) {
    analytics(15, "sign in failed");
    showNetworkDialog("tokenServiceFailed", bind(this, &GameServicesInit::sendKeptRequest));
    const std::vector<std::string> tokenParts =
        text::split(DynamicConfigProvider::getInstance().getString("tokenUrl"), ".");
    // The second dotted part of the address names the service in the log: "a.b.c" gives "b". An
    // address without a dot gives an empty name.
    const std::string tokenService = tokenParts.size() > 1 ? tokenParts[1] : std::string();
    log("sign in to " + tokenService + " failed: " + reason);
}

void GameServicesInit::signedIn(runtime::Load& load) {
    // A completed load is not yet a sign-in. A faulty reply takes the same way as a failed load,
    // so the player gets the same dialog and retry.
    if (const std::optional<std::string> fault = signInFault(load)) {
        return signInFailedBecause(loggableAddress(signInRequest_->url) + ": " + *fault);
    }
    // From here on there is a signed-in player, so the network's state may be shown.
    if (kernel::INetTransmitter* transmitter = kernel::Net::transmitter()) transmitter->setHidden(false);
    log("construct client");
    analytics(15, "sign in success");
    roundBar();
    Shell* root = shell();
    // The view may no longer hang below a shell; then there is nobody to hand the start to.
    if (!root) return;
    // The handler is added before the start parameters are set, so an event raised while they are
    // handed over is not lost.
    runtime::namedEvent(CLIENT_CONSTRUCTED).add(bind(this, &GameServicesInit::clientConstructed));
    root->downloadManager = make<mobile::DownloadManager>(affiliate_);
    root->setStartParameter({.affiliate = affiliate_,
                             .apiUrl = DynamicConfigProvider::getInstance().getString("apiUrl"),
                             .environment = environment_,
                             .locale = deviceLocale()});
}

void GameServicesInit::clientConstructed() {
    log("client constructed");
    // Listens for one event only; a second would report the step again and set another timeout.
    runtime::namedEvent(CLIENT_CONSTRUCTED).remove(bind(this, &GameServicesInit::clientConstructed));
    analytics(17, "client constructed");
    runtime::setTimeout(bind(this, &GameServicesInit::removeView), REMOVAL_DELAY_MS);
}

void GameServicesInit::removeView() {
    // The view may have been taken off the stage during the delay, and then it has no parent.
    if (parent()) parent()->removeChild(*this, true);
}

// What the flow needs besides.

void GameServicesInit::initFirebase(int step, const std::string& appId) {
    native::Analytics& service = *native::services().analytics;
    // Evaluated from left to right: init() is tried only with an id and on a device that supports
    // the service.
    const bool usable = !appId.empty() && service.isSupported() && service.init(appId);
    if (!usable) {
        if (!appId.empty() && !service.isSupported()) {
            kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "GameServicesInit", "Firebase not supported!");
        }
        // The hook is installed in both branches before the step is committed, because the commit
        // goes through Dudiz::hook().
        Dudiz::screwHook(trellisk::ACCESS, *make<kernel::Stump>());
        Dudiz::hook().commit(Dudiz::APP_START, {step, "go on without firebase", false});
        return;
    }
    Dudiz::screwHook(trellisk::ACCESS, *make<kernel::AnalysisHook>());
    Dudiz::hook().commit(Dudiz::APP_START, {step, "inited firebase", false});
}

void GameServicesInit::lowMemory() {
    // Memory is measured before and after the release, and both reports go into one log entry for
    // comparison.
    std::string report = "Low memory:\n" + memoryReport();
    runtime::releaseFreeMemory();
    report += "after purge:\n" + memoryReport();
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "GameServicesInit", report);
}

void GameServicesInit::log(const std::string& line) const {
    kernel::DebugUtils::addTimeLog(line, affiliate_);
}

void GameServicesInit::analytics(int step, const std::string& text, bool completed) const {
    Dudiz::hook().commit(Dudiz::APP_START, {step, text, completed});
}

Shell* GameServicesInit::shell() const {
    // The shell is expected exactly two levels up, as the parent's parent. Anywhere else, or off
    // the stage, the result is null, so callers check it.
    return parent() ? dynamic_cast<Shell*>(parent()->parent()) : nullptr;
}

}  // namespace shell

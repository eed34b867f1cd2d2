/*
 * Settles on one identity and hands it to the callback given to find, trying the game service
 * first and the device second. The service path runs through events: initialised, then signed in,
 * then the player is read. A failure on that path ends in gameServicesFailed, which stores a flag
 * and falls back to useTheDevice. A later find that reads the flag goes to the device directly.
 */
#include "shell/startup/PlayerIdentity.h"

#include "assets/Asset.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Logger.h"
#include "mobile/DynamicConfigProvider.h"
#include "platform/native/Analytics.h"
#include "platform/native/system.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/KeyValueStore.h"
#include "shell/startup/StartupPlatform.h"
#include "shell/startup/StartupStep.h"

namespace shell {
namespace {

using kernel::Dudiz;

constexpr auto STORE = "quorbits";
/// Kept once the game service has failed, so that later starts go straight to the device.
constexpr auto GAME_SERVICES_DISABLED = "gameServicesDisabled";

native::GameServices& gameServices() {
    return *native::services().gameServices;
}

}  // namespace

PlayerIdentity::PlayerIdentity(StartupPlatform& platform, std::string affiliate)
    : platform_(platform), affiliate_(std::move(affiliate)), store_(runtime::KeyValueStore::open(STORE)) {}

void PlayerIdentity::find(const Callback<Identity>& onFound) {
    // The sequence that asks owns this search, so the search must not keep the sequence alive in turn.
    onFound_ = onFound.weak();
    reportStep(StartupStep::GameServices, "init game services");
    log("initialize GameServices");
    // A missing entry reads as false, so a first start tries the game service. This class clears
    // the flag only after a successful sign-in, which a start with the flag set does not reach.
    const bool disabled = store_->get(GAME_SERVICES_DISABLED).boolean(false);
    log(std::string("GameServices gameServicesDisabled: ") + (disabled ? "true" : "false"));
    // On this path onFound can run before find returns, so the caller must be ready for the answer
    // when it calls.
    if (disabled) return useTheDevice();

    native::GameServices& games = gameServices();
    games.init(mobile::DynamicConfigProvider::getInstance().appId());
    const std::string service = platform_->gameService();
    // Having no usable service counts as a failure like a refused sign-in: the flag is stored, and
    // the next start skips these checks.
    if (!games.isSupported() || service.empty() || !games.isServiceSupported(service)) return gameServicesFailed();
    // Added before the call, so that an answer given during initialiseService is heard too.
    games.onInitialised.add(bind(this, &PlayerIdentity::gameServicesInitialised));
    games.initialiseService(service, platform_->gameServiceId());
}

void PlayerIdentity::gameServicesInitialised() {
    native::GameServices& games = gameServices();
    // One answer is enough. The removal passes a new binding, so it has to name the same object
    // and method as the one added in find.
    games.onInitialised.remove(bind(this, &PlayerIdentity::gameServicesInitialised));
    log("GameServices initialized");
    if (games.isSignedIn()) return gameServicesSignedIn();

    log("GameServices not signed in");
    log("sign in to GameServices");
    games.onSignInSuccess.add(bind(this, &PlayerIdentity::gameServicesSignedIn));
    games.onSignInFailure.add(bind(this, &PlayerIdentity::gameServicesSignInFailed));
    // When signIn returns false the failure is handled on the spot. The listeners come off first,
    // so that a late event cannot produce a second identity.
    if (!games.signIn()) {
        stopFollowingGameServices();
        gameServicesFailed();
    }
}

void PlayerIdentity::stopFollowingGameServices() {
    native::GameServices& games = gameServices();
    games.onSignInSuccess.remove(bind(this, &PlayerIdentity::gameServicesSignedIn));
    games.onSignInFailure.remove(bind(this, &PlayerIdentity::gameServicesSignInFailed));
}

void PlayerIdentity::gameServicesSignInFailed(const std::string& message) {
    stopFollowingGameServices();
    log(message.empty() ? "Game Services sign in failed!" : "Game Services sign in failed: " + message);
    gameServicesFailed();
}

// Reached in two ways: as the sign-in event, or directly from gameServicesInitialised when the
// player was signed in already. In the second case the sign-in listeners were not added, and the
// removal below finds nothing to take off.
void PlayerIdentity::gameServicesSignedIn() {
    log("get GameServices auth token");
    stopFollowingGameServices();
    native::GameServices& games = gameServices();
    const std::optional<native::Player> player = games.player();
    if (!player) {
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, platform_.get(),
                                       "Could not get player from game services!");
        // A session without a player gives no identifier to sign in with, so it is closed before
        // the device takes over.
        if (games.isSignedIn()) games.signOut();
        reportStep(StartupStep::Identity, "signed in with device authentication");
        return gameServicesFailed();
    }
    reportStep(StartupStep::Identity, "game services success");
    const kernel::LoginStateVO login{.connected = true, .canConnect = games.isSupported(), .affiliate = affiliate_};
    reportStep(StartupStep::Identity, "signed in to game services");
    games.registerApplication();
    native::services().analytics->setUserId(player->id);
    // Written and flushed before the callback, so the outcome is stored before the sign-in goes
    // on.
    store_->set(GAME_SERVICES_DISABLED, false);
    store_->flush();
    Dudiz::hook().commit(Dudiz::GameServices{.status = "true"});
    onFound_(Identity{.identifier = player->id, .player = player, .login = login});
}

// The common end of the failed attempts: releases the service, records the failure and continues
// with the device, so the caller still gets an identity and learns of the failure only from
// connected being false and player being absent.
void PlayerIdentity::gameServicesFailed() {
    log("GameServices failed - trying device authentication");
    // A standard exception from dispose is only logged; if it escaped, the flag would not be
    // stored and onFound would not be called.
    try {
        gameServices().dispose();
    } catch (const std::exception& error) {
        log(std::string("Error disposing game services: ") + error.what());
    }
    Dudiz::hook().commit(Dudiz::GameServices{.status = "false"});
    store_->set(GAME_SERVICES_DISABLED, true);
    store_->flush();
    useTheDevice();
}

void PlayerIdentity::useTheDevice() {
    reportStep(StartupStep::Identity, "init device authentication");
    native::Services& services = native::services();
    const kernel::LoginStateVO login{
        .connected = false, .canConnect = services.gameServices->isSupported(), .affiliate = affiliate_};
    if (services.deviceInfo->isSupported()) {
        const std::string identifier = services.deviceInfo->uniqueId();
        services.analytics->setUserId(identifier);
        return onFound_(Identity{.identifier = identifier, .login = login});
    }
    log("Application not supported - using emulator fallback!");
    assets::Asset::manager().setVerbose(true);
    // For example, a home folder named "sim1" gives "emulator_sim1", so the identifier stays the
    // same while the folder name does. Unlike the other two identities, this one is not passed to
    // analytics as the user id.
    onFound_(Identity{.identifier = "emulator_" + runtime::device().homeFolderName, .login = login});
}

void PlayerIdentity::log(const std::string& line) const {
    kernel::DebugUtils::addTimeLog(line, affiliate_);
}

}  // namespace shell

#pragma once

#include <string>

#include "platform/core/core.h"

namespace shell {

class PlayerIdentity;
class Shell;
class SignInRequest;
class StartupDialogs;
class StartupDisplay;
class StartupPlatform;
class StartupProgress;
class VersionCheck;
struct Identity;

/// The start from the splash to the modules: once the display can draw and the start's texts are there, it sets up
/// the device's services, checks that this version may still play, finds who the player is and signs them in, then
/// hands the shell the download manager and the start parameters, and lets the display step down once the modules
/// are up. Each step is reported to the analytics under its `StartupStep`.
class StartupSequence final : public core::Object {
public:
    StartupSequence(Shell& shell, StartupDisplay& display, StartupPlatform& platform, std::string appId,
                    std::string affiliate);
    void dispose();

    /// The theme is loaded: the percentage can show.
    void themeLoaded();
    /// The start's texts are loaded: the start goes on as soon as the display can draw.
    void textsLoaded();

    /// Installs the analytics hook: the device's service if it works, otherwise one that drops everything.
    static void installAnalytics(const std::string& appId);

private:
    void displayReady();
    void begin();
    void startDeviceServices();
    void startNetworkMonitor();
    void findThePlayer();
    void signIn(const Identity& identity);
    void signedIn();
    void clientConstructed();
    void stepDown();
    void lowMemory();

    void log(const std::string& line) const;

    Ref<Shell> shell_;
    /// The display list owns the display; it goes when it steps down.
    Weak<StartupDisplay> display_;
    Ref<StartupPlatform> platform_;
    const std::string affiliate_;
    std::string environment_;
    Ref<StartupProgress> progress_;
    Ref<StartupDialogs> dialogs_;
    Ref<VersionCheck> versionCheck_;
    Ref<PlayerIdentity> identity_;
    Ref<SignInRequest> signIn_;
    bool textsLoaded_ = false;
    bool begun_ = false;
};

}  // namespace shell

#pragma once

#include <optional>
#include <string>

#include "kernel/vo/user/AccountRecords.h"
#include "platform/native/GameServices.h"

namespace runtime {
class KeyValueStore;
}

namespace shell {

class StartupPlatform;

/// Who signs in: the account of the platform's game service, or the device.
struct Identity {
    std::string identifier;
    /// What the game service tells of its player; absent when the device signs in.
    std::optional<native::Player> player;
    kernel::LoginStateVO login;
};

/// Finds who the player is: the platform's game service account when the platform has one and it has not failed
/// before on this device, otherwise the device's identifier (an emulator's folder where the device has none).
class PlayerIdentity final : public core::Object {
public:
    PlayerIdentity(StartupPlatform& platform, std::string affiliate);

    void find(const Callback<Identity>& onFound);

private:
    void gameServicesInitialised();
    void gameServicesSignedIn();
    void gameServicesSignInFailed(const std::string& message);
    void gameServicesFailed();
    void stopFollowingGameServices();
    void useTheDevice();

    void log(const std::string& line) const;

    Ref<StartupPlatform> platform_;
    const std::string affiliate_;
    Ref<runtime::KeyValueStore> store_;
    Callback<Identity> onFound_;
};

}  // namespace shell

#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Load.h"

namespace shell {

class Shell;
class StartupDialogs;
class StartupPlatform;
class StartupProgress;
struct Identity;

/// Signs the identity in with the sign-in server, and tells the shell how the player is signed in. A failure offers
/// to send the same request again.
class SignInRequest final : public core::Object {
public:
    SignInRequest(Shell& shell, StartupProgress& progress, StartupDialogs& dialogs, StartupPlatform& platform,
                  std::string affiliate);

    void send(const Identity& identity, const Callback<>& onSignedIn);

    /// What the platform's game service tells of its player; empty when the device signs in.
    struct PlayerDetails {
        std::string name;
        std::string iconUrl;
        std::string imageUrl;
    };
    /// The sign-in address for the identifier, from the template "authUrl", with the player's details where known
    /// and the local time's offset from UTC.
    static std::string address(const std::string& identifier, const PlayerDetails& player = {});
    /// The address of the running build of the sign-in, for the time log: the identifier in it is a credential.
    static std::string loggableAddress(const std::string& url);

private:
    void sendKeptRequest();
    void failed(runtime::Load& load);
    void failedBecause(const std::string& reason);
    /// Only a reply with the expected status and a cookie signs the player in; any other goes the way of a failure.
    void answered(runtime::Load& load);

    void log(const std::string& line) const;

    Ref<Shell> shell_;
    Ref<StartupProgress> progress_;
    Ref<StartupDialogs> dialogs_;
    Ref<StartupPlatform> platform_;
    const std::string affiliate_;
    std::optional<runtime::HttpRequest> request_;
    Callback<> onSignedIn_;
};

}  // namespace shell

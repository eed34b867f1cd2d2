#pragma once

#include <optional>

#include "platform/native/Extension.h"
#include "platform/native/services.h"

namespace native {

/// Texts that the account lacks are empty.
struct Player {
    std::string id;
    std::string displayName;
    std::string iconUrl;
    std::string imageUrl;
};

/// The player's account with the platform's game service.
class GameServices : public Extension {
public:
    virtual bool isServiceSupported(const std::string& type) const = 0;
    /// Answered by `onInitialised`.
    virtual void initialiseService(const std::string& type, const std::string& serviceId) = 0;

    virtual bool isSignedIn() const = 0;
    /// False if the service refuses to try; otherwise answered by `onSignInSuccess` or `onSignInFailure`.
    virtual bool signIn() = 0;
    virtual void signOut() = 0;
    virtual std::optional<Player> player() const = 0;

    /// Tells the service that the application uses the signed-in account.
    virtual void registerApplication() = 0;
    virtual void dispose() = 0;

    Event<> onInitialised;
    Event<> onSignInSuccess;
    /// With the service's message, which may be empty.
    Event<std::string> onSignInFailure;
};

}  // namespace native

#pragma once

#include <string>

#include "platform/core/core.h"

namespace native {
struct Player;
}

namespace shell {

/// What the start asks of the platform that it runs on: its own device services, its store and its game service.
/// The start's log records name this object as their source.
class StartupPlatform : public virtual core::Object {
public:
    /// The platform's services beyond those of every device, set up after them.
    virtual void initServices() {}
    /// The store's page of the application, where a version too old is updated.
    virtual std::string marketUrl(const std::string& appId) const = 0;
    /// The kind of game service that the platform offers; empty if none.
    virtual std::string gameService() const { return {}; }
    virtual std::string gameServiceId() const { return {}; }
    /// The name that the sign-in sends for the game service's player.
    virtual std::string playerName(const native::Player&) const { return {}; }
};

}  // namespace shell

#pragma once

#include <string>

#include "platform/mvc/Module.h"

namespace net {

/// The module that talks to the game server and holds the player's state. It starts with nothing but the log upload;
/// the start-up phase maps the rest.
class NetModule final : public mvc::Module {
public:
    /// `apiPath` ends in "/".
    NetModule(std::string apiPath, std::string environment);

private:
    void onInit() override;

    std::string apiPath_;
    std::string environment_;
};

}  // namespace net

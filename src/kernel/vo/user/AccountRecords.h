#pragma once

#include <string>

#include "kernel/enums/PlayerEnums.h"

namespace kernel {

/// How the player signed in.
struct LoginStateVO {
    std::string state() const { return connected ? "connected" : "disconnected"; }

    /// Through the game services, and not with the device's id.
    bool connected = false;
    /// The device supports the game services.
    bool canConnect = false;
    std::string affiliate;
};

/// Whether the player has seen the tutorial of a mini-game.
struct MiniTutorialVO {
    std::string id;
    bool seen = false;
    /// The player's side when the list was built.
    UserSideE side;
};

}  // namespace kernel

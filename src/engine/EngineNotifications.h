#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Message.h"

namespace engine {

/// The engine module's own messages, which never leave it.
struct EngineNotifications {
    /// The arena and both active monsters stand in the scene.
    static constexpr Message<> ENGINE_SCREEN_READY{"ENGINE_SCREEN_READY"};
    /// The team whose active monster has changed.
    static constexpr Message<kernel::CombatMonsterTeamVO*> CHANGE_MONSTER{"CHANGE_MONSTER"};
};

}  // namespace engine

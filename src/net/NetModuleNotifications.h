#pragma once

#include <memory>
#include <string>

#include "domain/fwd.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Message.h"

namespace net {

/// The decoded bootstrap reply, a `domain::BootstrapResponse`, which the start-up keeps until it has been evaluated.
using SharedBootstrap = Ref<const domain::DecodedMessage>;

/// The messages that stay inside the net module.
struct NetModuleNotifications {
    // The start-up chain, in order

    static constexpr Message<> GET_BOOTSTRAP{"BOOTSTRAP"};
    static constexpr Message<SharedBootstrap> GET_BOOTSTRAP_RESULT{"BOOTSTRAP_RESULT"};
    static constexpr Message<kernel::StoryVO*> SETUP_STORY{"SETUP_STORY"};
    static constexpr Message<> SETUP_STORIES_DONE{"SETUP_STORIES_DONE"};
    static constexpr Message<> REQUEST_QUEST_CONFIGS{"REQUEST_QUEST_CONFIGS"};
    static constexpr Message<> REQUEST_USER_CONFIGS{"REQUEST_USER_CONFIGS"};
    static constexpr Message<> EVALUATE_BOOTSTRAP_RESULT{"EVALUATE_BOOTSTRAP_RESULT"};
    static constexpr Message<kernel::TutorialVO*> SETUP_TUTORIAL{"SETUP_TUTORIAL"};
    static constexpr Message<> SETUP_TUTORIALS_DONE{"SETUP_TUTORIALS_DONE"};
    static constexpr Message<> STARTUP_READY{"STARTUP_READY"};

    // Quests and the shop. The first two carry the name of the trigger, without its prefix.

    static constexpr Message<std::string> REMOVE_STORY_TRIGGER{"REMOVE_STORY_TRIGGER"};
    static constexpr Message<std::string> REMOVE_TUTORIAL_TRIGGER{"REMOVE_TUTORIAL_TRIGGER"};
    static constexpr Message<kernel::AchievementVO*> CHECK_ACHIEVEMENT{"CHECK_ACHIEVEMENT"};
    static constexpr Message<kernel::IProduct*> ADD_SALES_TO_PRODUCT{"ADD_SALES_TO_PRODUCT"};

    // Mapped only while a fight runs

    static constexpr Message<kernel::TurnActionResultVO*> COMPILE_TARGETS{"COMPILE_TARGETS"};
    static constexpr Message<> CHANGE_PLAYER_ACTIVE{"CHANGE_PLAYER_ACTIVE"};
};

}  // namespace net
